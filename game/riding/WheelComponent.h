#pragma once
// One wheel of a motorcycle as the physics step sees it: visible wheel, axle and wheel physics.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

namespace engine {
class WheelCollider;
}

struct WheelComponent {
    engine::Handle<engine::Transform> wheel;
    engine::Handle<engine::Transform> axle;
    engine::Handle<engine::WheelCollider> collider;
    glm::vec3 startPos{0.0f}; // the axle's local rest position
    float rotation = 0.0f;    // visible spin angle, degrees
    float maxSteer = 0.0f;
    bool drive = false;
};
