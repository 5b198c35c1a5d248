/*
 * Drives the turntable on each physics step, provided start() found a Rigidbody on the object.
 */
#include "game/quests/props/Conveyor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>

void Conveyor::start() { rigidbody = gameObject().getComponent<engine::Rigidbody>(); }

void Conveyor::fixedUpdate() {
    if (!rigidbody) return;
    const glm::quat heading = rigidbody->rotation();
    const float turn = glm::radians(angle * engine::Time::kFixedDeltaTime);
    // Multiplied on the right, the turn is about the platform's own up axis, even when it is
    // tilted.
    rigidbody->setRotation(heading * glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)));
    rigidbody->moveRotation(heading);
}
