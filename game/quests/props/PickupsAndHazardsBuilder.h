#pragma once
// Puts the world's pickups and hazards in place, as content/world/pickups.json lays them out: gold
// coins over the roads and tracks of every region, crates that blow up, and the water that takes a
// bike back to land (the port's sea and the open sea round the land). Each pickup and crate stands
// under the region that holds it, so it streams with that region.
#include "engine/core/Scene.h"
#include "game/world/ComponentsLoader.h"
#include "game/world/WorldLayout.h"

class GetGold;
class ExplosionBox;

class PickupsAndHazardsBuilder {
public:
    // How hard the crates blow up, and how long their effect lasts.
    struct Blast {
        float power, radius, upward, life;
    };

    static constexpr float kCoinHeight = 1.4f; // the coin's middle above the ground
    static constexpr float kCoinRadius = 0.8f;

    static void build(engine::Scene& scene, const WorldLayout& layout, const ComponentsLoader& regions,
                      const std::string& file = "world/pickups.json");
    // One coin standing on the ground at the world position `at`, under `parent`.
    static GetGold& goldPickup(engine::Scene& scene, engine::Transform& parent, const glm::vec3& at,
                               std::int32_t index);
    // One crate standing on the ground at the world position `at`, under `parent`.
    static ExplosionBox& explosionBox(engine::Scene& scene, engine::Transform& parent, const glm::vec3& at,
                                      std::size_t index, const Blast& blast);
};
