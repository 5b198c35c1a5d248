/*
 * Choosing a level copies its table row into the current settings, so a changed render scale
 * leaves the table alone and lasts until the next level is set.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> table{
        {"Low", 0, 0.0f, 2, 0.5f, 260.0f, 0.4f},
        {"Medium", 1024, 60.0f, 3, 0.67f, 420.0f, 0.6f},
        {"High", 2048, 100.0f, 8, 1.0f, 600.0f, 1.0f},
    };
    return table;
}

void QualitySettings::setQualityLevel(int level) {
    level_ = std::clamp(level, 0, static_cast<int>(levels().size()) - 1);
    current_ = levels()[static_cast<std::size_t>(level_)];
}

void QualitySettings::setRenderScale(float scale) {
    // NaN would pass through clamp, as its comparisons are all false.
    if (std::isnan(scale)) return;
    current_.renderScale = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

} // namespace engine
