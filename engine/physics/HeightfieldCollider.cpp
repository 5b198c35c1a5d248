#include "engine/physics/HeightfieldCollider.h"

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Shape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

namespace engine {

void HeightfieldCollider::setHeights(int columns, int rows, std::vector<float> heights, const glm::vec2& spacing) {
    // The old shape still reads the old heights until the world lets go of it.
    std::vector<float> old = std::exchange(heights_, std::move(heights));
    columns_ = columns;
    rows_ = rows;
    spacing_ = spacing;
    shapeChanged();
}

std::unique_ptr<detail::Shape> HeightfieldCollider::makeShape(const glm::vec3& scale) const {
    if (columns_ < 2 || rows_ < 2 ||
        heights_.size() != static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_))
        return nullptr;
    auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
    auto terrain = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, heights_.data(), *low, *high, 1, false);
    terrain->setLocalScaling(btVector3(spacing_.x * scale.x, scale.y, spacing_.y * scale.z));
    auto shape = std::make_unique<detail::Shape>();
    // Bullet centres the grid on its middle, and vertically between the lowest and highest sample.
    shape->offset.setOrigin(btVector3(0.5f * static_cast<float>(columns_ - 1) * spacing_.x * scale.x,
                                      0.5f * (*low + *high) * scale.y,
                                      0.5f * static_cast<float>(rows_ - 1) * spacing_.y * scale.z));
    shape->shape = std::move(terrain);
    return shape;
}

} // namespace engine
