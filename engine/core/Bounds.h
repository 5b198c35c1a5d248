#pragma once
// An axis-aligned box in world space: what a collider, a mesh or a renderer occupies.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds empty();
    bool isEmpty() const { return min.x > max.x; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }

    void encapsulate(const glm::vec3& point);
    void encapsulate(const Bounds& other);
    // The box around this one after `matrix` moved, turned and scaled it.
    Bounds transformed(const glm::mat4& matrix) const;
    bool intersectsSphere(const glm::vec3& center, float radius) const;
    float distanceSquared(const glm::vec3& point) const;
};

} // namespace engine
