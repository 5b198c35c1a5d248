#pragma once
// A model for the merged scenery meshes: a body that takes a paint colour where it is placed,
// trim that keeps its own colours, and parts that glow.
#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "game/world/SceneryBatch.h"

#include <memory>
#include <utility>
#include <vector>

struct Prop {
    std::shared_ptr<const engine::Mesh> paint;
    std::shared_ptr<const engine::Mesh> trim;
    std::vector<std::pair<SceneryBatch::Look, std::shared_ptr<const engine::Mesh>>> glows;

    void addTo(SceneryBatch& batch, const glm::mat4& at,
               const engine::Color& paintColor = engine::Color::white()) const;
};
