#pragma once
// A coarse picture of how near the occluders (Occluder) stand in a perspective view, made on the
// CPU before the view is drawn, so that what they hide is never sent to the GL. It errs only
// towards drawing: a cell counts as covered only if a box covers all of it, at its farthest depth
// there, and nothing is hidden that comes nearer than the eye's near distance.
#include "engine/core/Bounds.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class OcclusionMap {
public:
    static constexpr int kCellsAcross = 160;

    // Starts an empty map for a view of `aspect` (width over height). An orthographic projection
    // gives a map that hides nothing.
    void begin(const glm::mat4& view, const glm::mat4& projection, float aspect, float nearDistance);
    // A box of `model`'s frame (turned, scaled, moved) that is solid.
    void add(const Bounds& box, const glm::mat4& model);
    // Whether the occluders added so far hide all of the world-space `box`.
    bool hides(const Bounds& box) const;
    bool empty() const { return !active_ || !anyCovered_; }

private:
    struct Plane { // inverse depth over the map's cells: a * x + b * y + c
        float a, b, c;
        float at(const glm::vec2& cell) const { return a * cell.x + b * cell.y + c; }
        float spread() const { return 0.5f * (std::abs(a) + std::abs(b)); } // over a cell's square
    };

    glm::vec2 toCells(const glm::vec3& eye) const;
    Plane inverseDepth(const glm::vec3& normal, float offset) const;
    void fill(const std::vector<glm::vec2>& hull, const std::vector<Plane>& faces);

    bool active_ = false;
    bool anyCovered_ = false;
    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    glm::mat2 rayOfNdc_{1.0f};  // eye-space x, y of the ray at depth 1, from the NDC x, y...
    glm::vec2 rayOffset_{0.0f}; // ...plus this
    float near_ = 0.3f;
    glm::ivec2 size_{0};
    std::vector<float> cells_; // the nearest occluder's inverse depth; 0: none
};

} // namespace engine
