#include "game/garage/BikeComparison.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace {

constexpr float kPercent = 100.0f;

void paint(const engine::Handle<engine::Image>& fill, const engine::Color& color) {
    if (fill) fill->setColor(color);
}

} // namespace

std::array<float, BikeComparison::kValueCount> BikeComparison::ValuesOf(const BikeData& data) {
    return {data.maxSpeed, data.handling, data.offroad};
}

int BikeComparison::PercentDifference(float shown, float reference) {
    if (reference == 0.0f) return shown == 0.0f ? 0 : (shown > 0.0f ? 1 : -1) * static_cast<int>(kPercent);
    return static_cast<int>((shown - reference) / reference * kPercent);
}

void BikeComparison::Show(const BikeData& shown, const BikeData& reference) {
    const std::array<float, kValueCount> s = ValuesOf(shown);
    const std::array<float, kValueCount> r = ValuesOf(reference);
    for (int value = 0; value < kValueCount; ++value) {
        const Line& line = lines[static_cast<std::size_t>(value)];
        if (line.shown) line.shown->setValue(s[static_cast<std::size_t>(value)]);
        if (line.reference) line.reference->setValue(r[static_cast<std::size_t>(value)]);
    }
    std::string prefix;
    engine::Color textColor = kWhite;
    const auto greater = [&](std::size_t i) { return s[i] > r[i]; };
    const auto smaller = [&](std::size_t i) { return s[i] < r[i]; };
    const std::size_t indices[] = {kSpeed, kHandling, kOffroad};
    // The bike that falls short is drawn over the other, so the longer fill shows the margin: the
    // shown bike's lead in green, its shortfall in red.
    const auto draw = [this](std::size_t i, bool leads) {
        const Line& line = lines[i];
        paint(line.shownFill, leads ? kGreen : kYellow);
        paint(line.referenceFill, leads ? kYellow : kRed);
        if (engine::Slider* under = (leads ? line.shown : line.reference).get()) under->transform().setSiblingIndex(i);
    };
    if (std::any_of(std::begin(indices), std::end(indices), greater)) {
        // A value that falls short where another leads is drawn as a shortfall, so its bar still
        // shows the shown bike's value.
        for (std::size_t i : indices) draw(i, !smaller(i));
        prefix = "+";
        textColor = kGreen;
    } else if (std::any_of(std::begin(indices), std::end(indices), smaller)) {
        for (std::size_t i : indices) draw(i, false);
        textColor = kRed;
    } else {
        for (const Line& line : lines) paint(line.shownFill, kYellow);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (!line.difference) continue;
        const int percent = PercentDifference(s[i], r[i]);
        // A value that falls short reads as such, in its own sign and red, where another leads.
        const bool fallsShort = percent < 0;
        line.difference->setText((fallsShort ? "" : prefix) + std::to_string(percent) + "%");
        line.difference->setColor(fallsShort ? kRed : textColor);
    }
}
