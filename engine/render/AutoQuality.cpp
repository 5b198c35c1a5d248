/*
 * Judges frame times by the median over a stretch of time and steps down a ladder of choices while
 * that median is too slow. addFrame() drops frames until the settling time is spent, then fills a
 * window that gives one verdict and is emptied. A step down starts the settling again, so no
 * window mixes frames of two choices.
 */
#include "engine/render/AutoQuality.h"

#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kScaleStep = 0.15f; // the smaller render scale a level is tried at
constexpr float kScaleTolerance = 1e-3f;

// Works on a copy because nth_element reorders it. Needs at least one value; an even count gives
// the upper middle one.
double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
} // namespace

AutoQuality::AutoQuality(Mode mode, const Choice& start)
    : mode_(mode), choice_(mode == Mode::Measure ? ladder().front() : start) {}

std::vector<AutoQuality::Choice> AutoQuality::ladder() {
    std::vector<Choice> steps;
    const auto& levels = QualitySettings::levels();
    for (int level = static_cast<int>(levels.size()) - 1; level >= 0; --level) {
        const float own = levels[static_cast<std::size_t>(level)].renderScale;
        steps.push_back({level, own});
        // An own scale of 1.0 is followed by 0.85, or by the minimum if that is higher; a level
        // already at the minimum gets one step.
        const float smaller = std::max(own - kScaleStep, QualitySettings::kMinRenderScale);
        if (smaller < own - kScaleTolerance) steps.push_back({level, smaller});
    }
    return steps;
}

std::optional<AutoQuality::Choice> AutoQuality::below(const Choice& choice) {
    for (const Choice& step : ladder())
        if (step.level < choice.level ||
            (step.level == choice.level && step.renderScale < choice.renderScale - kScaleTolerance))
            return step;
    return std::nullopt;
}

void AutoQuality::restartWindow() {
    windowMs_ = 0.0;
    window_.clear();
}

std::optional<AutoQuality::Choice> AutoQuality::addFrame(double frameMs) {
    if (finished_) return std::nullopt;
    if (settledFor_ < kSettleMs) {
        settledFor_ += frameMs;
        return std::nullopt;
    }
    window_.push_back(frameMs);
    windowMs_ += frameMs;
    const bool measuring = mode_ == Mode::Measure;
    if (windowMs_ < (measuring ? kMeasureWindowMs : kGuardWindowMs)) return std::nullopt;

    // Slow means a median above about 18.3 ms when measuring, 20.8 ms when guarding.
    const bool slow = median(window_) > kBudgetMs * (measuring ? kMeasureSlack : kGuardSlack);
    restartWindow();
    const std::optional<Choice> next = slow ? below(choice_) : std::nullopt;
    if (!next) {
        finished_ = measuring; // holds, or nothing is left to try
        return std::nullopt;
    }
    choice_ = *next;
    settledFor_ = 0.0;
    return choice_;
}

} // namespace engine
