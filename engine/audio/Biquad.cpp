/*
 * Derives the coefficients of three filter shapes from a frequency and q, then runs them one
 * sample at a time. process() remembers the last two inputs and outputs, so each signal needs its
 * own filter or copy, fed in order.
 */
#include "engine/audio/Biquad.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
struct Angles {
    float cosW, alpha;
};
Angles angles(float sampleRate, float hz, float q) {
    float w = 2.0f * std::numbers::pi_v<float> * hz / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0f * q)};
}
} // namespace

// Dividing through by a0 makes the output's own coefficient 1, so process() needs no division.
Biquad::Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(float sampleRate, float cutoffHz, float q) {
    auto [c, alpha] = angles(sampleRate, cutoffHz, q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::highPass(float sampleRate, float cutoffHz, float q) {
    auto [c, alpha] = angles(sampleRate, cutoffHz, q);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::bandPass(float sampleRate, float centreHz, float q) {
    // A gain of 1 at the centre.
    auto [c, alpha] = angles(sampleRate, centreHz, q);
    return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
}

float Biquad::process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; otherwise x2_ would receive the new sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

} // namespace engine
