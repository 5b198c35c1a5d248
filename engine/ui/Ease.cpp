#include "engine/ui/Ease.h"

#include "engine/core/MathUtil.h"

#include <cmath>

namespace engine {

namespace {
// An in-out curve: the in curve over the first half, its mirror over the second.
template <class In> float inOut(float t, In in) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inSine(float t) { return 1.0f - std::cos(t * math::kPi * 0.5f); }
} // namespace

float applyEase(Ease ease, float t) {
    t = math::clamp01(t);
    if (t <= 0.0f || t >= 1.0f) return t; // exact ends, whatever the rounding of the curve
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return inQuad(t);
    case Ease::OutQuad: return 1.0f - inQuad(1.0f - t);
    case Ease::InOutQuad: return inOut(t, inQuad);
    case Ease::InCubic: return inCubic(t);
    case Ease::OutCubic: return 1.0f - inCubic(1.0f - t);
    case Ease::InOutCubic: return inOut(t, inCubic);
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return 1.0f - inSine(1.0f - t);
    case Ease::InOutSine: return inOut(t, inSine);
    }
    return t;
}

} // namespace engine
