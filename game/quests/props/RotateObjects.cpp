/*
 * Turns the object by a fixed angle about one local axis each physics step.
 */
#include "game/quests/props/RotateObjects.h"

#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

void RotateObjects::fixedUpdate() {
    glm::vec3 axis(0.0f);
    axis[static_cast<int>(rotateAroundAxis)] = 1.0f;
    // Multiplying on the right makes the axis the object's own, not the world's.
    transform().setRotation(transform().rotation() * glm::angleAxis(glm::radians(angle), axis));
}
