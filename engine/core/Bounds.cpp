/*
 * Builds, grows, transforms and measures boxes, with an inverted box standing for "nothing yet".
 */
#include "engine/core/Bounds.h"

#include <limits>

namespace engine {

// Each corner starts at the far opposite end, so the first point added becomes both min and max.
Bounds Bounds::empty() {
    constexpr float big = std::numeric_limits<float>::max();
    return {glm::vec3(big), glm::vec3(-big)};
}

void Bounds::encapsulate(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::encapsulate(const Bounds& other) {
    // An empty box's inverted corners would stretch this one to the limits of float.
    if (other.isEmpty()) return;
    encapsulate(other.min);
    encapsulate(other.max);
}

Bounds Bounds::transformed(const glm::mat4& matrix) const {
    if (isEmpty()) return *this;
    // The new half sizes are the old ones through the absolute matrix: no need to move 8 corners.
    const glm::vec3 c = glm::vec3(matrix * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 half(0.0f);
    // A quarter turn about y swaps the x and z half sizes: (1, 2, 3) becomes (3, 2, 1).
    for (int column = 0; column < 3; ++column) half += glm::abs(glm::vec3(matrix[column])) * e[column];
    return {c - half, c + half};
}

float Bounds::distanceSquared(const glm::vec3& point) const {
    // Zero on an axis where the point lies within the box. For a box from 0 to 1, point (3, 0.5,
    // -2) gives (2, 0, 2), squared distance 8.
    const glm::vec3 outside = glm::max(glm::max(min - point, point - max), glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

bool Bounds::intersectsSphere(const glm::vec3& sphereCenter, float radius) const {
    return distanceSquared(sphereCenter) <= radius * radius;
}

} // namespace engine
