/*
 * Keeps a capsule's dimensions and builds a Bullet shape from them for a given scale. Each setter
 * reports the change through shapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Shape.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setAxis(int axis) {
    // makeShape() uses the axis as a vector index, so it must stay within 0 to 2.
    axis_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

void CapsuleCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

std::unique_ptr<detail::Shape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    auto along = static_cast<glm::length_t>(axis_);
    float across = 0.0f;
    // A capsule's cross-section stays round, so the larger of the two scales across the axis sets
    // the radius.
    for (glm::length_t i = 0; i < 3; ++i)
        if (i != along) across = std::max(across, scale[i]);
    float radius = std::abs(radius_) * across;
    // Bullet wants the length between the cap centres: height 2 and radius 0.5 leave 1. When the
    // caps use up the height, it is 0 and the shape is a sphere.
    float straight = std::max(0.0f, std::abs(height_) * scale[along] - 2.0f * radius);
    auto shape = std::make_unique<detail::Shape>();
    if (axis_ == 0) shape->shape = std::make_unique<btCapsuleShapeX>(radius, straight);
    else if (axis_ == 2) shape->shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
    else shape->shape = std::make_unique<btCapsuleShape>(radius, straight);
    shape->offset.setOrigin(detail::toBt(center_ * scale));
    // A cylinder plus two half spheres: radius 0.5 and straight part 1 give about 1.31.
    shape->volume = math::kPi * radius * radius * (straight + 4.0f / 3.0f * radius);
    return shape;
}

} // namespace engine
