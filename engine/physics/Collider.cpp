/*
 * Ties a collider to the scene's physics world and keeps its shape current. Enabling adds it to
 * the world and disabling takes it out. A changed setting ends in shapeChanged, which has the
 * world refresh the collider or, outside a world, drops the shape held so far, and bounds asks for
 * one through ensureShape before measuring.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>(*this)) {}

Collider::~Collider() = default;

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return state_->body; }

// The box lies along the world axes, so turning a long shape changes its size.
Bounds Collider::bounds() const {
    if (!state_->ensureShape()) return {};
    btVector3 min, max;
    state_->shape->shape->getAabb(state_->worldTransform(), min, max);
    return Bounds{detail::toGlm(min), detail::toGlm(max)};
}

void Collider::onEnable() { gameObject().scene().ensureService<PhysicsWorld>().state().addCollider(*this); }

void Collider::onDisable() {
    if (state_->world) state_->world->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (state_->world) state_->world->refreshCollider(*this);
    else state_->shape.reset();
}

} // namespace engine
