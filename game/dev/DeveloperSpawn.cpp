#include "game/dev/DeveloperSpawn.h"

#include "engine/core/MathUtil.h"

void DeveloperSpawn::apply(engine::Transform& bike) {
    if (!get()) return;
    const glm::vec4& spawn = *get();
    bike.setPositionAndRotation(glm::vec3(spawn), engine::math::euler(0.0f, spawn.w, 0.0f));
}
