#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Shape.h"

#include <algorithm>

namespace engine {

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

std::unique_ptr<detail::Shape> BoxCollider::makeShape(const glm::vec3& scale) const {
    glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
    auto shape = std::make_unique<detail::Shape>();
    auto box = std::make_unique<btBoxShape>(detail::toBt(half));
    // Bullet keeps its margin inside the box; a thin box needs a thinner one.
    box->setMargin(std::min(box->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
    // Its faces and edges, so contacts against mesh triangles are found by separating axes: the
    // general search finds a nonsense normal for a box lying flat on a triangle now and then.
    box->initializePolyhedralFeatures();
    shape->shape = std::move(box);
    shape->offset.setOrigin(detail::toBt(center_ * scale));
    shape->volume = 8.0f * half.x * half.y * half.z;
    return shape;
}

} // namespace engine
