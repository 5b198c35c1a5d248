#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::abs(slip);
    if (s < extremumSlip) {
        // Steep from the origin and flat at the extremum: small slips already grip, so a parked
        // wheel holds instead of creeping.
        float t = s / extremumSlip;
        return extremumValue * t * (2.0f - t);
    }
    if (s >= asymptoteSlip) return asymptoteValue;
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
}

float WheelFrictionCurve::peak() const { return std::max(extremumValue, asymptoteValue) * stiffness; }

} // namespace engine
