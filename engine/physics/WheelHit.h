#pragma once
// Where a wheel touches the ground and how its tyre is slipping there. Forward slip is negative
// while the tyre drives and positive while it brakes; sideways slip is an angle in radians.
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct WheelHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    Collider* collider = nullptr;
    float force = 0.0f; // suspension load, newtons
    glm::vec3 forwardDir{0.0f};
    glm::vec3 sidewaysDir{0.0f};
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

} // namespace engine
