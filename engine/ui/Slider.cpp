/*
 * Keeps a number within a range and places a fill and a handle to match, with the setters for
 * value, range and rounding meeting in set, which moves the rectangles before it tells the
 * listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/core/MathUtil.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setMinValue(float value) {
    minValue_ = value;
    set(value_, true);
}

void Slider::setMaxValue(float value) {
    maxValue_ = value;
    set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const { return math::inverseLerp(minValue_, maxValue_, value_); }

void Slider::setNormalizedValue(float fraction) { setValue(math::lerp(minValue_, maxValue_, fraction)); }

void Slider::setFillRect(UiRect* fill) {
    fill_ = fill;
    updateVisuals();
}

void Slider::setHandleRect(UiRect* handle) {
    handle_ = handle;
    updateVisuals();
}

float Slider::limited(float value) const {
    if (wholeNumbers_) value = std::nearbyint(value);
    // The bounds are sorted because std::clamp needs the low one first: a minimum of 5 and a
    // maximum of 1 limit to 1..5.
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::set(float value, bool notify) {
    const float next = limited(value);
    const bool changed = next != value_;
    value_ = next;
    // Runs even when the value stays: 5 in 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
    updateVisuals();
    if (changed && notify) onValueChanged_.invoke(value_);
}

void Slider::updateVisuals() {
    const float fraction = normalizedValue();
    if (UiRect* fill = fill_.get()) fill->setAnchors({0.0f, 0.0f}, {fraction, 1.0f});
    if (UiRect* handle = handle_.get()) handle->setAnchors({fraction, 0.0f}, {fraction, 1.0f});
}

} // namespace engine
