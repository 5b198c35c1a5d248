/*
 * Keeps a joint's settings and marks it dirty when they change. The connected body, anchor and
 * axis go through restChanged, which also renews or drops the rest relation between the bodies;
 * the collision flag and the limits go through limitsChanged, which leaves that relation alone.
 * The constraint itself is not rebuilt here.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/JointState.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

Joint::Joint() : state_(std::make_unique<detail::JointState>(*this)) {}

Joint::~Joint() = default;

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    restChanged();
}

void Joint::setAnchor(const glm::vec3& anchor) {
    anchor_ = anchor;
    restChanged();
}

void Joint::setAxis(const glm::vec3& axis) {
    axis_ = axis;
    restChanged();
}

void Joint::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    limitsChanged();
}

bool Joint::isConnected() const { return state_->constraint != nullptr; }

glm::vec3 Joint::secondaryAxis() const { return {0.0f, 1.0f, 0.0f}; }

void Joint::onEnable() {
    // A rest pose already held is kept, so disabling and enabling again does not shift the middle
    // of the limits.
    if (!state_->rest) state_->captureRest();
    gameObject().scene().ensureService<PhysicsWorld>().state().addJoint(*this);
}

void Joint::onDisable() {
    if (state_->world) state_->world->removeJoint(*this);
}

void Joint::limitsChanged() { state_->dirty = true; }

void Joint::restChanged() {
    // Disabled, it takes the pose it is enabled in.
    if (isActiveAndEnabled()) state_->captureRest();
    else state_->rest.reset();
    state_->dirty = true;
}

} // namespace engine
