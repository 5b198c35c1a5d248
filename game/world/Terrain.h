#pragma once
// Rolling ground as a grid of heights, `spacing` metres apart, starting at `corner` and running
// along +X (columns) and +Z (rows). Between samples it is read the way the physics world
// triangulates a heightfield, so whatever is set on the ground sits on what the wheels touch.
#include <glm/glm.hpp>
#include <vector>

class Terrain {
public:
    Terrain(glm::vec2 corner, int columns, int rows, float spacing, std::vector<float> heights);

    float heightAt(glm::vec2 point) const; // clamped to the grid at its border
    float sample(int column, int row) const { return heights_[static_cast<std::size_t>(row * columns_ + column)]; }

    glm::vec2 corner() const { return corner_; }
    glm::vec2 size() const { return spacing_ * glm::vec2(columns_ - 1, rows_ - 1); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float spacing() const { return spacing_; }
    const std::vector<float>& heights() const { return heights_; }

private:
    glm::vec2 corner_;
    int columns_;
    int rows_;
    float spacing_;
    std::vector<float> heights_;
};
