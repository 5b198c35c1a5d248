#include "game/garage/Turntable.h"

#include "engine/core/Engine.h"

void Turntable::update() {
    transform().rotate({0.0f, degreesPerSecond * engine::Engine::current().time().deltaTime(), 0.0f});
}
