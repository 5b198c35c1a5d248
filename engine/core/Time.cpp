#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

int Time::beginFrame(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    unscaledTime_ += realDelta;
    deltaTime_ = realDelta * timeScale_;
    time_ += deltaTime_;

    // A small epsilon keeps 1/60 s frames from drifting a step late through rounding.
    constexpr double kEpsilon = 1e-9;
    fixedAccumulator_ += deltaTime_;
    int steps = static_cast<int>((fixedAccumulator_ + kEpsilon) / kFixedDeltaTime);
    if (steps > kMaxFixedStepsPerFrame) {
        // A long hitch: the simulation falls behind rather than spiralling.
        steps = kMaxFixedStepsPerFrame;
        fixedAccumulator_ = steps * static_cast<double>(kFixedDeltaTime);
    }
    fixedAccumulator_ -= steps * static_cast<double>(kFixedDeltaTime);
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    return steps;
}

void Time::beginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += kFixedDeltaTime;
}

} // namespace engine
