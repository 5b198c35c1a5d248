#pragma once
// The city region: a grid of streets with kerbs, crossings, lane markings, traffic lights, street
// lamps and parked cars, and blocks of buildings of every height with lit windows, a park, a
// plaza and a car park. Read from its content file, in metres from the region's centre; the
// region is square.
#include "engine/content/ContentReader.h"
#include "game/world/SceneryBatch.h"

#include <glm/glm.hpp>
#include <utility>
#include <vector>

class CityBuilder {
public:
    // `size`: the region's extent along X and Z.
    static void build(const engine::ContentReader& content, glm::vec2 size, SceneryBatch& batch);

    using Street = std::pair<glm::vec2, glm::vec2>;
    // Every street between two junctions of the grid, and from the outer streets to the exits at
    // the region's edge, `half` from its centre.
    static std::vector<Street> streets(const std::vector<float>& xs, const std::vector<float>& zs,
                                       const std::vector<glm::vec2>& exits, float half);
};
