#pragma once
// Puts the free-coin spots in place, as content/world/freecoins.json lays them out: each a tall
// glowing column seen down the road, a turning banknote or coin, its "+ 500" or "+ 1" label and the
// volume that offers its video. Each stands under the region that holds it, so it streams with it.
#include "engine/core/Scene.h"
#include "game/world/ComponentsLoader.h"
#include "game/world/WorldLayout.h"

#include <cstdint>
#include <string>

class GetFreeCoinsEvent;

class FreeCoinSpotsBuilder {
public:
    static constexpr float kReach = 6.0f;      // metres: the volume a bike rides into
    static constexpr float kIconHeight = 2.0f; // the icon's middle above the ground

    static void build(engine::Scene& scene, const WorldLayout& layout, const ComponentsLoader& regions,
                      const std::string& file = "world/freecoins.json");
    // One spot standing on the ground at the world position `at`, under `parent`.
    static GetFreeCoinsEvent& spot(engine::Scene& scene, engine::Transform& parent, const glm::vec3& at,
                                   std::int32_t index);
};
