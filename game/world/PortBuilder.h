#pragma once
// The port region: a concrete yard on the shore with stacked containers, warehouses and tanks,
// piers out into the world's sea with gantry cranes, ships at the quays, a lighthouse, a sand
// beach, and the trigger volume "WaterVolume" below the sea's surface. Read from its content file,
// in metres from the region's centre.
#include "engine/content/ContentReader.h"
#include "game/world/SceneryBatch.h"

class PortBuilder {
public:
    // `size`: the region's extent along X and Z; `seaLevel`: the height of the world's sea.
    static void build(const engine::ContentReader& content, glm::vec2 size, float seaLevel, SceneryBatch& batch);
};
