#pragma once
// One tween's clock and what it drives: a delay, then a duration played once or in loops (each pass
// from the start, or back and forth), through an ease, with hooks that read the start values and
// set the target at a given progress. The Tweener owns these; Tween handles point at them weakly.
#include "engine/core/Handle.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Tween.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenState {
public:
    struct Driver {
        std::function<void()> begin;      // reads the start values when the delay is over
        std::function<void(float)> apply; // sets the target at eased progress, 0 start and 1 end
    };

    // `target` (may be null) is the object the tween belongs to: it ends when that is destroyed.
    TweenState(const Object* target, Driver driver, float duration, Ease ease);

    void setEase(Ease ease) { ease_ = ease; }
    void setDelay(float seconds) { delay_ = seconds; }
    void setLoops(int loops, LoopType type);
    void setAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void setOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void setUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    bool unscaledTime() const { return unscaledTime_; }

    // Moves the clock on by `dt` seconds; a tween made or restarted in this frame waits for the next.
    void advance(double dt);
    void complete();
    void restart();
    void kill() { phase_ = Phase::Killed; }

    bool isActive() const { return phase_ != Phase::Killed && !targetGone(); }
    bool isPlaying() const { return phase_ == Phase::Playing && isActive(); }
    bool isComplete() const { return phase_ == Phase::Completed; }
    bool targets(const Object& object) const { return hasTarget_ && target_ == &object; }

private:
    enum class Phase { Playing, Completed, Killed };

    static std::uint64_t currentFrame();
    bool targetGone() const { return hasTarget_ && !target_; }
    void begin();
    void applyAt(double played);
    void finish();

    Handle<const Object> target_;
    bool hasTarget_;
    Driver driver_;
    float duration_;
    Ease ease_;
    float delay_ = 0.0f;
    int loops_ = 1; // negative: endless
    LoopType loopType_ = LoopType::Restart;
    bool autoKill_ = true;
    bool unscaledTime_ = false;
    std::function<void()> onComplete_;

    Phase phase_ = Phase::Playing;
    bool begun_ = false;
    double clock_ = 0.0; // seconds since the start, delay included
    std::uint64_t startFrame_;
};

} // namespace engine
