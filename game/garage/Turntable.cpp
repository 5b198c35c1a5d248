/*
 * Scales the turn by the frame time, so frame rate does not matter.
 */
#include "game/garage/Turntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

void Turntable::update() {
    transform().rotate({0.0f, degreesPerSecond * engine::Engine::current().time().deltaTime(), 0.0f});
}
