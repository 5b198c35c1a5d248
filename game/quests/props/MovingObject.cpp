#include "game/quests/props/MovingObject.h"

#include "engine/core/Transform.h"

void MovingObject::start() {
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void MovingObject::Reset() { transform().setPositionAndRotation(initialPosition, initialRotation); }
