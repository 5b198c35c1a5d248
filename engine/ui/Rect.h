#pragma once
// An axis-aligned rectangle by its lower-left and upper-right corners (y up), in reference pixels.
#include <glm/glm.hpp>

namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so neighbouring widgets leave no gap between them.
    bool contains(const glm::vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
