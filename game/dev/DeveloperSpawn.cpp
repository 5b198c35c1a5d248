/*
 * Overrides the bike's start with the requested one: x, y and z are the position, w the yaw.
 */
#include "game/dev/DeveloperSpawn.h"

#include "engine/core/MathUtil.h"
#include "engine/services/ServiceRegistry.h"

void DeveloperSpawn::apply(engine::Transform& bike) {
    const std::optional<glm::vec4>& spawn = engine::ServiceRegistry::current().developer().spawn;
    if (!spawn) return;
    bike.setPositionAndRotation(glm::vec3(*spawn), engine::math::euler(0.0f, spawn->w, 0.0f));
}
