/*
 * Passes calls on to a tween state that it holds only weakly. Each method locks the pointer first,
 * which keeps the state alive until the call returns. Once the state is gone, setters and controls
 * do nothing and queries answer false; setters return the handle itself for chaining.
 */
#include "engine/ui/Tween.h"

#include "engine/ui/TweenState.h"

namespace engine {

Tween& Tween::setEase(Ease ease) {
    if (auto state = state_.lock()) state->setEase(ease);
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto state = state_.lock()) state->setDelay(seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto state = state_.lock()) state->setLoops(loops, type);
    return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
    if (auto state = state_.lock()) state->setAutoKill(autoKill);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto state = state_.lock()) state->setOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (auto state = state_.lock()) state->setUnscaledTime(unscaled);
    return *this;
}

bool Tween::isActive() const {
    auto state = state_.lock();
    return state && state->isActive();
}

bool Tween::isPlaying() const {
    auto state = state_.lock();
    return state && state->isPlaying();
}

bool Tween::isComplete() const {
    auto state = state_.lock();
    // The phase alone would still say complete after the target is destroyed, hence the extra
    // check.
    return state && state->isActive() && state->isComplete();
}

void Tween::kill(bool complete) {
    if (auto state = state_.lock()) {
        // Completion comes first, as a killed state ignores it; the kill then also ends a tween
        // whose auto-kill is off.
        if (complete) state->complete();
        state->kill();
    }
}

void Tween::complete() {
    if (auto state = state_.lock()) state->complete();
}

void Tween::restart() {
    if (auto state = state_.lock()) state->restart();
}

} // namespace engine
