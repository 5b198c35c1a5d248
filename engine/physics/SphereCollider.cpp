/*
 * Builds a Bullet sphere from a radius and a centre, and rebuilds through shapeChanged when either
 * is set.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Shape.h"

#include <algorithm>

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

std::unique_ptr<detail::Shape> SphereCollider::makeShape(const glm::vec3& scale) const {
    // A sphere cannot be stretched, so the largest scale counts: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5. The centre still scales axis by axis.
    float radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    auto shape = std::make_unique<detail::Shape>();
    shape->shape = std::make_unique<btSphereShape>(radius);
    shape->offset.setOrigin(detail::toBt(center_ * scale));
    shape->volume = 4.0f / 3.0f * math::kPi * radius * radius * radius;
    return shape;
}

} // namespace engine
