/*
 * Builds a collider's shape on demand, remembers the scale it was built for and places it in the
 * world; ensureShape must have succeeded before worldTransform, which reads the shape's offset.
 */
#include "engine/physics/detail/ColliderState.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

namespace {
std::uint32_t nextColliderId = 1;
constexpr float kScaleTolerance = 1e-4f;
} // namespace

ColliderState::ColliderState(Collider& collider) : owner(collider), id(nextColliderId++) {}

glm::vec3 ColliderState::currentScale() const { return glm::abs(owner.transform().lossyScale()); }

bool ColliderState::scaleChanged() const {
    return glm::any(glm::greaterThan(glm::abs(currentScale() - shapeScale), glm::vec3(kScaleTolerance)));
}

bool ColliderState::ensureShape() {
    if (shape) return true;
    // Recorded with the build, so scaleChanged compares against what the shape was made for. After
    // a failure shape stays null and the next call tries again.
    shapeScale = currentScale();
    shape = owner.makeShape(shapeScale);
    if (!shape) return false;
    shape->shape->setUserPointer(&owner);
    return true;
}

btTransform ColliderState::worldTransform() const {
    const Transform& t = owner.transform();
    return toBt(t.position(), t.rotation()) * shape->offset;
}

} // namespace engine::detail
