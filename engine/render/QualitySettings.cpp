#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> table{
        {"Low", 0, 0.0f, 2, 0.67f, 260.0f, 0.4f},
        {"Medium", 1024, 60.0f, 4, 0.75f, 420.0f, 0.8f},
        {"High", 2048, 100.0f, 8, 1.0f, 600.0f, 1.0f},
    };
    return table;
}

void QualitySettings::setQualityLevel(int level) {
    level_ = std::clamp(level, 0, static_cast<int>(levels().size()) - 1);
}

const QualityLevel& QualitySettings::current() const { return levels()[static_cast<std::size_t>(level_)]; }

} // namespace engine
