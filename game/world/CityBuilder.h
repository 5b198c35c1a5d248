#pragma once
// The city region: a grid of streets with kerbs, crossings, lane markings, traffic lights, street
// lamps and parked cars, and blocks of buildings of every height with lit windows, a park, a
// plaza and a car park. Read from its content file, in metres from the region's centre; the
// region is square.
#include "engine/content/ContentReader.h"
#include "game/world/SceneryBatch.h"

class CityBuilder {
public:
    // `size`: the region's extent along X and Z.
    static void build(const engine::ContentReader& content, glm::vec2 size, SceneryBatch& batch);
};
