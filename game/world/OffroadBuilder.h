#pragma once
// The off-road region: hills on one heightfield (grass, rock on the steep sides), dirt tracks
// laid over them with kickers, a flat dirt arena for jumps, rocks and woods, and a paved trail
// head where the road from town ends. Read from its content file, in metres from the region's
// centre.
#include "engine/content/ContentReader.h"
#include "game/world/SceneryBatch.h"

class OffroadBuilder {
public:
    // `size`: the region's extent along X and Z.
    static void build(const engine::ContentReader& content, glm::vec2 size, SceneryBatch& batch);
};
