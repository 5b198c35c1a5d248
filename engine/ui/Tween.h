#pragma once
// A handle to a tween made by the Tweener: sets it up (ease, delay, loops, what happens when it
// completes) and controls it afterwards. It reads as inactive once the tween is killed, its target
// is destroyed or its scene is gone. Settings are meant for before the tween begins to move.
#include "engine/ui/Ease.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class TweenState;

// How the passes of a looping tween follow each other: each from the start, or back and forth.
enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // Plays `loops` passes; -1 (any negative) loops until killed, 0 counts as one pass.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // With false, a completed tween stays until it is killed or its target goes, and can be restarted.
    Tween& setAutoKill(bool autoKill);
    Tween& onComplete(std::function<void()> callback);
    // With true, the tween runs in real time: a paused game (time scale 0) does not hold it, so a
    // pause menu can still animate.
    Tween& setUnscaledTime(bool unscaled = true);

    bool isActive() const;
    bool isPlaying() const; // active and not yet complete
    bool isComplete() const;
    void kill(bool complete = false);
    // Jumps to the end and calls the completion callback; an endless loop stops on its target value.
    void complete();
    // Back to the start values, then plays again, delay included.
    void restart();

private:
    std::weak_ptr<TweenState> state_;
};

} // namespace engine
