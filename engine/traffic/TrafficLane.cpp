/*
 * Measures the lane by walking its points and adding up segment lengths on each call; nothing is
 * cached, so a change to `points` counts at once.
 */
#include "engine/traffic/TrafficLane.h"

#include <algorithm>

namespace engine {

float TrafficLane::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    return total;
}

glm::vec3 TrafficLane::pointAt(float distance) const {
    if (points.empty()) return glm::vec3(0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        float segment = glm::distance(points[i - 1], points[i]);
        // Skipping segments of zero length, left by repeated points, keeps the division defined; a
        // negative distance gives the first point.
        if (distance <= segment && segment > 0.0f)
            return glm::mix(points[i - 1], points[i], std::max(distance, 0.0f) / segment);
        distance -= segment;
    }
    return points.back();
}

void TrafficLane::appendStretch(float from, float to, std::vector<glm::vec3>& out) const {
    out.push_back(pointAt(from));
    float corner = 0.0f;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        corner += glm::distance(points[i - 1], points[i]);
        // The bounds are strict because a corner exactly at `from` or `to` is already there as an
        // end point.
        if (corner > from && corner < to) out.push_back(points[i]);
    }
    out.push_back(pointAt(to));
}

float TrafficLane::nearestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point) {
    glm::vec3 ab = b - a;
    float squared = glm::dot(ab, ab);
    return squared > 0.0f ? std::clamp(glm::dot(point - a, ab) / squared, 0.0f, 1.0f) : 0.0f;
}

} // namespace engine
