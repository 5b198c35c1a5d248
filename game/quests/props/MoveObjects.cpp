/*
 * Moves the object a fixed distance straight at one of two end points each physics step, swapping
 * ends on arrival.
 */
#include "game/quests/props/MoveObjects.h"

#include <glm/glm.hpp>

void MoveObjects::fixedUpdate() {
    if (!firstPosition || !secondPosition) return;
    const glm::vec3 target = (facing ? secondPosition : firstPosition)->position();
    const glm::vec3 from = transform().position();
    const glm::vec3 towards = target - from;
    const float left = glm::length(towards);
    // Within one step of the end it lands exactly there, which prevents overshooting and a
    // division by zero.
    const glm::vec3 to = left <= distanceOffset ? target : from + towards * (distanceOffset / left);
    transform().setPosition(to);
    if (glm::distance(to, target) < kArrived) facing = !facing;
}
