#pragma once
// Where a ray met a collider. The collider pointer is valid until the end of the frame.
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

} // namespace engine
