#pragma once
// A value between a minimum and a maximum (a progress bar, a volume control). The value is always
// kept inside the range, and rounded when the slider holds whole numbers (halves to even). Its
// optional fill and handle rectangles follow the value from left to right.
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiRect;

class Slider : public Selectable {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding brings the value into line, telling the listeners.
    void setMinValue(float value);
    void setMaxValue(float value);
    void setWholeNumbers(bool whole);

    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }
    // The value as a fraction of the range, 0 at the minimum (0 for an empty range).
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void setFillRect(UiRect* fill);
    void setHandleRect(UiRect* handle);

private:
    void set(float value, bool notify);
    float limited(float value) const;
    void updateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    UiEvent<float> onValueChanged_;
    Handle<UiRect> fill_;
    Handle<UiRect> handle_;
};

} // namespace engine
