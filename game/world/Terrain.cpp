/*
 * Reads a grid of sampled heights as one continuous surface: a point is converted to grid units,
 * held within the border, placed in a cell and interpolated across one of that cell's two flat
 * triangles.
 */
#include "game/world/Terrain.h"

#include <algorithm>
#include <cmath>

Terrain::Terrain(glm::vec2 corner, int columns, int rows, float spacing, std::vector<float> heights)
    : corner_(corner), columns_(columns), rows_(rows), spacing_(spacing), heights_(std::move(heights)) {}

float Terrain::heightAt(glm::vec2 point) const {
    const glm::vec2 grid = glm::clamp((point - corner_) / spacing_, glm::vec2(0.0f),
                                      glm::vec2(static_cast<float>(columns_ - 1), static_cast<float>(rows_ - 1)));
    // The far border belongs to the last cell, not to one beyond it: with 5 columns, grid.x = 4
    // gives c = 3 and u = 1. This takes at least two columns and two rows.
    const int c = std::min(static_cast<int>(grid.x), columns_ - 2);
    const int r = std::min(static_cast<int>(grid.y), rows_ - 2);
    const float u = grid.x - static_cast<float>(c), v = grid.y - static_cast<float>(r);
    // Each cell is cut along the diagonal from (c + 1, r) to (c, r + 1).
    if (u + v <= 1.0f)
        return sample(c, r) + u * (sample(c + 1, r) - sample(c, r)) + v * (sample(c, r + 1) - sample(c, r));
    // The far triangle is measured back from (c + 1, r + 1). On the diagonal, where u + v = 1,
    // both formulas give the same height, so the surface has no step there.
    return sample(c + 1, r + 1) + (1.0f - u) * (sample(c, r + 1) - sample(c + 1, r + 1)) +
           (1.0f - v) * (sample(c + 1, r) - sample(c + 1, r + 1));
}
