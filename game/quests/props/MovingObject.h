#pragma once
// A prop that can be put back where it stood when the course began (after a restart, say).
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class MovingObject : public engine::Component {
public:
    glm::vec3 initialPosition{0.0f};
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void start() override;
    void Reset();
};
