#pragma once
// One point of a collision, with the normal pointing from the other collider towards the
// receiving one.
#include <glm/glm.hpp>

namespace engine {

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f; // negative while the two overlap
};

} // namespace engine
