#pragma once
// Terrain from a grid of heights: `columns` samples along the object's X axis and `rows` along
// its Z axis, `spacing` apart, starting at the object's origin; heights are local Y.
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class HeightfieldCollider : public Collider {
public:
    // heights[row * columns + column]; needs at least 2 x 2 samples.
    void setHeights(int columns, int rows, std::vector<float> heights, const glm::vec2& spacing);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const glm::vec2& spacing() const { return spacing_; }
    float heightAt(int column, int row) const { return heights_.at(static_cast<std::size_t>(row * columns_ + column)); }

    std::unique_ptr<detail::Shape> makeShape(const glm::vec3& scale) const override;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> heights_; // the shape reads these in place
    glm::vec2 spacing_{1.0f};
};

} // namespace engine
