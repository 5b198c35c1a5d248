#pragma once
// The garage's comparison of the shown bike with the one chosen for riding: a slider pair and a
// percentage for each of speed, handling and off-road, coloured by which bike is better.
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/garage/BikeData.h"

#include <array>
#include <string>

class BikeComparison {
public:
    static constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    // One compared value: the shown bike's slider and fill, the reference's, and the percentage.
    struct Line {
        engine::Handle<engine::Slider> shown;
        engine::Handle<engine::Image> shownFill;
        engine::Handle<engine::Slider> reference;
        engine::Handle<engine::Image> referenceFill;
        engine::Handle<engine::Text> difference;
    };
    enum Value { kSpeed, kHandling, kOffroad, kValueCount };

    std::array<Line, kValueCount> lines;

    void Show(const BikeData& shown, const BikeData& reference);

    // (shown - reference) / reference in whole percent, truncated toward zero. A reference of 0
    // gives no ratio: the difference then reads 0 for equal values and 100 toward the better bike.
    static int PercentDifference(float shown, float reference);
    static std::array<float, kValueCount> ValuesOf(const BikeData& data);
};
