/*
 * Adds a prop's parts to the batch's merged meshes, the area chosen by the position column of
 * `at`; null paint or trim is skipped.
 */
#include "game/world/Prop.h"

void Prop::addTo(SceneryBatch& batch, const glm::mat4& at, const engine::Color& paintColor) const {
    const glm::vec3 where(at[3]);
    constexpr float reach = SceneryBatch::kPropDistance;
    if (paint) batch.mesh(SceneryBatch::Look::Solid, where, reach).add(*paint, at, paintColor);
    if (trim) batch.mesh(SceneryBatch::Look::Solid, where, reach).add(*trim, at);
    for (const auto& [look, mesh] : glows) batch.mesh(look, where, reach).add(*mesh, at);
}
