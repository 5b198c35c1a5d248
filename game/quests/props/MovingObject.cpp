/*
 * Stores the object's pose at start and returns it there on Reset.
 */
#include "game/quests/props/MovingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/quests/props/MovePlayerWithPlatform.h"

void MovingObject::start() {
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void MovingObject::Reset() {
    transform().setPositionAndRotation(initialPosition, initialRotation);
    // This follows the move because PutBack records the current pose as the new starting point.
    if (auto* carrier = gameObject().getComponent<MovePlayerWithPlatform>()) carrier->PutBack();
}
