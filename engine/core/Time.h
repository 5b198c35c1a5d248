#pragma once
// The game clocks: scaled frame time, unscaled real time, the fixed physics step and level time.
#include <cstdint>

namespace engine {

// Whether clock value `now` has reached `deadline`. Frame times such as 0.02f are not exact in
// binary, so a wait of 0.5 s must not slip a frame because 25 of them sum to 0.49999999.
inline bool reached(double now, double deadline) { return now + 1e-6 >= deadline; }

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 5;

    // Advances the clocks by one frame of `realDelta` seconds; returns how many fixed steps the
    // frame runs (zero or more, at most kMaxFixedStepsPerFrame).
    int beginFrame(float realDelta);
    void beginFixedStep();
    void endFixedSteps() { inFixedStep_ = false; }
    void markLevelLoaded() { levelLoadTime_ = time_; }

    // Inside a fixed step, deltaTime is the fixed step, as physics code expects.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t frameCount() const { return frameCount_; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
    std::uint64_t frameCount_ = 0;
};

} // namespace engine
