#pragma once
// Rows of windows on the four walls of a box-shaped building, some of them lit, and shop fronts.
#include "game/world/SceneryBatch.h"

#include <glm/glm.hpp>
#include <random>

class FacadeBuilder {
public:
    // Windows from `firstFloor` up to `top` on a building of footprint `size` round `center`
    // (X and Z), each lit with chance `lit`.
    static void windows(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float firstFloor, float top, float lit,
                        std::mt19937& random);
    // Wide shop windows round the ground floor, standing on `base`.
    static void shopFronts(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float base, float lit,
                           std::mt19937& random);

private:
    // Panes of `scale` times the window size in rows up each wall, `pitch` apart.
    static void panes(SceneryBatch& batch, glm::vec2 center, glm::vec2 size, float firstRow, int rows, float rowHeight,
                      float pitch, glm::vec2 scale, float lit, std::mt19937& random);
};
