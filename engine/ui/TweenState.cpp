/*
 * Runs one tween from delay to finish. Each advance adds time to a clock; past the delay, begin
 * reads the start values once, then applyAt turns elapsed time into eased progress until finish
 * applies the end value and calls back. A destroyed target is noticed before the hooks run, so
 * they do not touch it.
 */
#include "engine/ui/TweenState.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenState::TweenState(const Object* target, Driver driver, float duration, Ease ease)
    : target_(target), hasTarget_(target != nullptr), driver_(std::move(driver)), duration_(duration), ease_(ease),
      startFrame_(currentFrame()) {}

std::uint64_t TweenState::currentFrame() { return Engine::exists() ? Engine::current().time().frameCount() : 0; }

void TweenState::setLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
}

void TweenState::advance(double dt) {
    // Starting in the next frame keeps a tween in step with a routine that waits as long as it runs.
    if (phase_ != Phase::Playing || startFrame_ == currentFrame()) return;
    if (targetGone()) {
        kill();
        return;
    }
    clock_ += dt;
    if (!reached(clock_, delay_)) return;
    if (!begun_) begin();
    const double played = std::max(0.0, clock_ - delay_);
    if (loops_ > 0 && reached(played, static_cast<double>(duration_) * loops_)) finish();
    else applyAt(played);
}

void TweenState::complete() {
    if (phase_ != Phase::Playing) return;
    if (targetGone()) {
        kill();
        return;
    }
    if (!begun_) begin();
    finish();
}

void TweenState::restart() {
    if (!isActive()) return;
    // Before begin there are no start values to return to. After it, begun_ stays true, so the
    // replay reuses those first read.
    if (begun_) driver_.apply(0.0f);
    clock_ = 0.0;
    phase_ = Phase::Playing;
    startFrame_ = currentFrame();
}

void TweenState::begin() {
    begun_ = true;
    driver_.begin();
}

void TweenState::applyAt(double played) {
    // Avoids dividing by zero: a tween without length stands on its target.
    if (duration_ <= 0.0f) {
        driver_.apply(1.0f);
        return;
    }
    const double pass = std::floor(played / duration_);
    float t = static_cast<float>(played / duration_ - pass);
    // With a duration of 2, 3.5 seconds played is pass 1 at 0.75; a yoyo runs odd passes
    // backwards, giving 0.25.
    if (loopType_ == LoopType::Yoyo && std::fmod(pass, 2.0) == 1.0) t = 1.0f - t;
    driver_.apply(applyEase(ease_, t));
}

void TweenState::finish() {
    // Forward passes end on the target; an even number of back-and-forth passes ends at the start.
    const bool backAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    driver_.apply(backAtStart ? 0.0f : 1.0f);
    // Set before the callback, so that a callback that restarts a kept tween is not overruled.
    phase_ = autoKill_ ? Phase::Killed : Phase::Completed;
    if (onComplete_) {
        const std::function<void()> callback = onComplete_; // it may replace itself
        callback();
    }
}

} // namespace engine
