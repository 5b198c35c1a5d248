#pragma once
// A moving platform that takes the ridden bike along while the bike stands on it: each physics
// step the bike moves and turns with the platform's own motion of that step. The bike stays
// under its own parent (as a child of the platform it would go with a course that is removed),
// and it is carried on every ride, not only the first. The wheels are rays here, not colliders,
// so standing on the platform is read from their ground hits.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class MovePlayerWithPlatform : public engine::Component {
public:
    void start() override;
    void fixedUpdate() override; // after the platform's own move of the step

    bool carrying() const { return carrying_; }
    // The platform was put back where it began: that jump is no ride, so it carries nothing
    // until the bike stands on it again.
    void PutBack();

private:
    bool bikeStandsOnThis(engine::Transform& bike) const;

    glm::vec3 lastPosition_{0.0f};
    glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool carrying_ = false;
};
