#pragma once
// How a tyre's grip depends on its slip: rising steeply from zero to the extremum, easing to the
// asymptote beyond it. Read and written as a whole.
namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip coefficient for a slip of either sign, before the stiffness.
    float evaluate(float slip) const;
    // The largest grip the curve can give, stiffness included.
    float peak() const;
};

} // namespace engine
