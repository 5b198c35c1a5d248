#pragma once
// Rows of windows on the four walls of a box-shaped building, some of them lit, and shop fronts.
#include "engine/core/SeededRandom.h"
#include "game/world/SceneryBatch.h"

#include <glm/glm.hpp>

class FacadeBuilder {
public:
    // Windows from `firstFloor` up to `top` on a building of footprint `size` round `center`
    // (X and Z), each lit with chance `lit`.
    static void windows(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float firstFloor, float top, float lit,
                        engine::SeededRandom& random);
    // Wide shop windows round the ground floor, standing on `base`.
    static void shopFronts(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float base, float lit,
                           engine::SeededRandom& random);

private:
    // Panes of `scale` times the window size in rows up each wall, `pitch` apart.
    static void panes(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float firstRow, int rows, float rowHeight,
                      float pitch, glm::vec2 scale, float lit, engine::SeededRandom& random);
};
