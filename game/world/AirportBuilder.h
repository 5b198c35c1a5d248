#pragma once
// The airport region: a marked and lit runway with its taxiway, a wide apron with parked
// airliners, hangars, the terminal and the control tower, set in grass. Read from its content
// file, in metres from the region's centre.
#include "engine/content/ContentReader.h"
#include "game/world/SceneryBatch.h"

class AirportBuilder {
public:
    // `size`: the region's extent along X and Z.
    static void build(const engine::ContentReader& content, glm::vec2 size, SceneryBatch& batch);
};
