#include "engine/physics/detail/WorldState.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/JointState.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>

namespace engine::detail {

namespace {

template <class T> void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Where a body touches a mesh near the seam between two of its triangles, Bullet may push along
// the seam's own normal rather than the faces': a kick sideways off a smooth face. Such contacts
// are turned back within what the faces meeting there allow. A mesh is always the second object
// of a contact with a convex shape.
bool smoothMeshSeams(btManifoldPoint& point, const btCollisionObjectWrapper* other, int, int,
                     const btCollisionObjectWrapper* mesh, int part, int triangle) {
    btAdjustInternalEdgeContacts(point, mesh, other, part, triangle);
    return true;
}

} // namespace

WorldState::WorldState() {
    gContactAddedCallback = smoothMeshSeams;
    // Boxes against mesh triangles by separating axes (see BoxCollider).
    dynamics.getDispatchInfo().m_enableSatConvex = true;
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&pairFilter);
    // Static ground is kept asleep and its boxes are refreshed only when it moves.
    dynamics.setForceUpdateAllAabbs(false);
    // A moving body's box reaches ahead by its own half size, so traffic and the bike rebuild
    // their place in the broadphase tree every few steps, not every step.
    broadphase.m_prediction = 1.0f;
}

WorldState::~WorldState() {
    contacts.clear();
    for (Joint* joint : joints) {
        disconnect(*joint);
        joint->state().world = nullptr;
    }
    for (Collider* collider : colliders) {
        ColliderState& state = collider->state();
        if (state.object) dynamics.removeCollisionObject(state.object.get());
        state.object.reset();
        state.body = nullptr;
        state.world = nullptr;
        state.pending = false;
    }
    for (Rigidbody* body : bodies) {
        BodyState& state = body->state();
        dynamics.removeRigidBody(state.body.get());
        state.world = nullptr;
        state.colliders.clear();
        state.rebuildCompound();
    }
}

void WorldState::addBody(Rigidbody& rigidbody) {
    BodyState& state = rigidbody.state();
    state.world = this;
    bodies.push_back(&rigidbody);
    state.updateGravity(dynamics.getGravity());
    state.rebuildCompound();
    const Transform& t = rigidbody.transform();
    state.teleport(t.position(), t.rotation());
    state.seenVersion = t.version();
    dynamics.addRigidBody(state.body.get(), state.group(), state.mask());
    // Colliders below that belonged to a body further up, or were ground, now move with this one.
    for (Collider* collider : rigidbody.gameObject().getComponentsInChildren<Collider>())
        if (collider->state().world == this && !collider->state().pending) {
            detach(*collider);
            contacts.forget(*collider);
        }
}

void WorldState::removeBody(Rigidbody& rigidbody) {
    // At once: the body may be about to go, and its joints hold on to it.
    for (Joint* joint : joints)
        if (joint->state().self == &rigidbody || joint->state().connected == &rigidbody) disconnect(*joint);
    BodyState& state = rigidbody.state();
    std::vector<Collider*> joined = state.colliders;
    for (Collider* collider : joined) detach(*collider);
    dynamics.removeRigidBody(state.body.get());
    eraseValue(bodies, &rigidbody);
    state.world = nullptr;
    state.targetPosition.reset();
    state.targetRotation.reset();
    for (Collider* collider : joined) contacts.forget(*collider);
}

void WorldState::setKinematic(Rigidbody& rigidbody, bool kinematic) {
    BodyState& state = rigidbody.state();
    // Bullet sorts bodies into static and moving lists as they are added: take it out to change.
    if (state.world) dynamics.removeRigidBody(state.body.get());
    state.kinematic = kinematic;
    state.updateMassProperties();
    if (state.world) {
        state.body->setInterpolationWorldTransform(state.body->getWorldTransform());
        state.updateGravity(dynamics.getGravity());
        dynamics.addRigidBody(state.body.get(), state.group(), state.mask());
    }
}

void WorldState::addCollider(Collider& collider) {
    ColliderState& state = collider.state();
    state.world = this;
    state.pending = true;
    anyPending = true;
    colliders.push_back(&collider);
}

void WorldState::removeCollider(Collider& collider) {
    detach(collider);
    ColliderState& state = collider.state();
    state.pending = false;
    state.world = nullptr;
    eraseValue(colliders, &collider);
    contacts.forget(collider);
}

void WorldState::refreshCollider(Collider& collider) {
    detach(collider);
    collider.state().shape.reset();
    contacts.forget(collider);
}

void WorldState::addWheel(WheelCollider& wheel) { wheels.push_back(&wheel); }
void WorldState::removeWheel(WheelCollider& wheel) { eraseValue(wheels, &wheel); }

void WorldState::addJoint(Joint& joint) {
    joint.state().world = this;
    joints.push_back(&joint);
}

void WorldState::removeJoint(Joint& joint) {
    disconnect(joint);
    joint.state().world = nullptr;
    eraseValue(joints, &joint);
}

void WorldState::disconnect(Joint& joint) {
    JointState& state = joint.state();
    if (state.constraint) dynamics.removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.self = nullptr;
    state.connected = nullptr;
}

void WorldState::updateJoints() {
    for (Joint* joint : joints) {
        JointState& state = joint->state();
        Rigidbody* self = joint->getComponent<Rigidbody>();
        Rigidbody* connected = joint->connectedBody();
        auto here = [this](const Rigidbody* body) { return body && body->state().world == this; };
        // Between two kinematic bodies there is nothing to solve.
        bool wanted = state.rest && here(self) && here(connected) && self != connected &&
                      (self->state().dynamic() || connected->state().dynamic());
        if (wanted && state.builtFor(self, connected)) continue;
        disconnect(*joint);
        if (!wanted) continue;
        state.build(*self, *connected);
        dynamics.addConstraint(state.constraint.get(), !joint->enableCollision());
    }
}

void WorldState::detach(Collider& collider) {
    ColliderState& state = collider.state();
    state.pending = true;
    anyPending = true;
    if (state.object) {
        dynamics.removeCollisionObject(state.object.get());
        state.object.reset();
    }
    if (Rigidbody* body = std::exchange(state.body, nullptr)) {
        eraseValue(body->state().colliders, &collider);
        // At once: the compound must not keep a shape that may be about to go.
        if (!collider.isTrigger()) body->state().rebuildCompound();
    }
}

Rigidbody* WorldState::nearestBody(const Collider& collider) const {
    for (Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* body = t->gameObject().getComponent<Rigidbody>(); body && body->state().world == this) return body;
    return nullptr;
}

void WorldState::attach(Collider& collider) {
    ColliderState& state = collider.state();
    state.pending = false;
    state.seenVersion = collider.transform().version();
    if (state.shape && state.scaleChanged()) state.shape.reset();
    if (!state.ensureShape()) return;
    state.body = nearestBody(collider);
    if (state.body) state.body->state().colliders.push_back(&collider);
    if (state.body && !collider.isTrigger()) {
        state.body->state().compoundDirty = true;
        return;
    }
    int group, mask, flags;
    if (collider.isTrigger()) {
        state.object = std::make_unique<btGhostObject>();
        state.object->setUserIndex(static_cast<int>(ObjectKind::Trigger));
        group = state.body ? kBodyTriggerGroup : kStaticTriggerGroup;
        mask = state.body ? kBodyTriggerMask : kStaticTriggerMask;
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (state.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    } else {
        state.object = std::make_unique<btCollisionObject>();
        state.object->setUserIndex(static_cast<int>(ObjectKind::Static));
        group = kStaticGroup;
        mask = kStaticMask;
        flags = btCollisionObject::CF_STATIC_OBJECT |
                (state.shape->seams ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0);
    }
    btCollisionObject& object = *state.object;
    object.setUserPointer(&collider);
    object.setCollisionShape(state.shape->shape.get());
    object.setCollisionFlags(flags);
    object.setWorldTransform(state.worldTransform());
    // A trigger riding on a body must be looked at every step; ground may sleep.
    object.forceActivationState(state.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    dynamics.addCollisionObject(&object, group, mask);
}

void WorldState::sync() {
    // New shapes first, so a body that just gained one is placed below; a shape that changes
    // below is made again at the end.
    attachPending();
    for (Rigidbody* rigidbody : bodies) {
        BodyState& state = rigidbody->state();
        // A kinematic body with no shape meets nothing: it is placed once it gains one or is let go.
        if (state.kinematic && state.colliders.empty()) continue;
        const Transform& t = rigidbody->transform();
        std::uint64_t version = t.version();
        if (version == state.seenVersion) continue;
        state.seenVersion = version;
        if (state.kinematic) {
            // The step turns the move into velocity, so it pushes what it meets.
            state.body->setWorldTransform(state.centerOfMassTransform(t.position(), t.rotation()));
            state.refreshBounds();
        } else {
            state.teleport(t.position(), t.rotation());
        }
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider& collider = *colliders[i];
        ColliderState& state = collider.state();
        if (state.pending || !state.shape) continue;
        std::uint64_t version = collider.transform().version();
        if (version == state.seenVersion) continue;
        state.seenVersion = version;
        if (state.scaleChanged()) {
            refreshCollider(collider);
        } else if (state.object) {
            state.object->setWorldTransform(state.worldTransform());
            dynamics.updateSingleAabb(state.object.get());
        } else if (state.body && &collider.gameObject() != &state.body->gameObject()) {
            state.body->state().compoundDirty = true;
        }
    }
    attachPending();
    for (Rigidbody* rigidbody : bodies)
        if (rigidbody->state().compoundDirty) rigidbody->state().rebuildCompound();
    updateJoints();
}

void WorldState::attachPending() {
    if (!anyPending) return;
    anyPending = false; // attaching marks nothing pending
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->state().pending) attach(*colliders[i]);
}

void WorldState::applyMoves() {
    for (Rigidbody* rigidbody : bodies) {
        BodyState& state = rigidbody->state();
        if (!state.targetPosition && !state.targetRotation) continue;
        glm::vec3 position;
        glm::quat rotation;
        state.pose(position, rotation);
        btTransform target = state.centerOfMassTransform(state.targetPosition.value_or(position),
                                                         state.targetRotation.value_or(rotation));
        if (state.kinematic) {
            state.body->setWorldTransform(target);
        } else {
            state.body->setCenterOfMassTransform(target);
            state.body->activate();
        }
        state.targetPosition.reset();
        state.targetRotation.reset();
        state.moved = true;
    }
}

void WorldState::prepareBodies() {
    for (Rigidbody* rigidbody : bodies) {
        BodyState& state = rigidbody->state();
        if (state.kinematic || !state.body->isActive()) continue;
        state.removeLockedSpin();
        btVector3 spin = state.body->getAngularVelocity();
        if (spin.length() > state.maxAngularVelocity)
            state.body->setAngularVelocity(spin.normalized() * state.maxAngularVelocity);
    }
}

void WorldState::stepWheels(float dt) {
    for (WheelCollider* wheel : wheels) wheel->findContact(*this);
    std::vector<int> groundedOnBody;
    for (const WheelCollider* wheel : wheels)
        groundedOnBody.push_back(
            static_cast<int>(std::count_if(wheels.begin(), wheels.end(), [&](const WheelCollider* other) {
                return other->body_ && other->body_ == wheel->body_ && other->grounded_;
            })));
    // Every wheel's suspension before any friction: interleaved, a parked body creeps.
    for (std::size_t i = 0; i < wheels.size(); ++i) wheels[i]->applySuspension(dt, groundedOnBody[i]);
    glm::vec3 gravity = toGlm(dynamics.getGravity());
    for (std::size_t i = 0; i < wheels.size(); ++i) wheels[i]->computeFriction(dt, groundedOnBody[i], gravity);
    for (WheelCollider* wheel : wheels) wheel->applyFriction(dt);
}

void WorldState::markSweepStarts() {
    for (Rigidbody* rigidbody : bodies) {
        BodyState& state = rigidbody->state();
        if (state.body->getCcdMotionThreshold() > 0) state.stepStart = state.body->getCenterOfMassPosition();
    }
}

void WorldState::stopFastBodies() {
    for (Rigidbody* rigidbody : bodies) {
        BodyState& state = rigidbody->state();
        btRigidBody& body = *state.body;
        btScalar threshold = body.getCcdMotionThreshold();
        btVector3 to = body.getCenterOfMassPosition();
        if (state.kinematic || threshold <= 0 || (to - state.stepStart).length2() <= threshold * threshold) continue;
        btSphereShape ball(body.getCcdSweptSphereRadius());
        SweepCallback sweep(body, state.stepStart, to);
        dynamics.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), state.stepStart),
                                 btTransform(btQuaternion::getIdentity(), to), sweep);
        if (!sweep.hasHit()) continue;
        // Where the ball first touches; the contact then stops the body in the next step.
        btTransform stopped = body.getCenterOfMassTransform();
        stopped.setOrigin(state.stepStart.lerp(to, sweep.m_closestHitFraction));
        body.setCenterOfMassTransform(stopped);
        body.setInterpolationWorldTransform(stopped);
        state.refreshBounds();
    }
}

void WorldState::writeBack() {
    for (Rigidbody* rigidbody : bodies) {
        BodyState& state = rigidbody->state();
        if (!state.moved && (state.kinematic || !state.body->isActive())) continue;
        state.moved = false;
        glm::vec3 position;
        glm::quat rotation;
        state.pose(position, rotation);
        Transform& t = rigidbody->transform();
        t.setPositionAndRotation(position, rotation);
        state.seenVersion = t.version();
        // What rides on the body moved with it: triggers follow now, child shapes need nothing.
        for (Collider* collider : state.colliders) {
            ColliderState& joined = collider->state();
            if (joined.object) {
                joined.object->setWorldTransform(joined.worldTransform());
                dynamics.updateSingleAabb(joined.object.get());
            }
            joined.seenVersion = collider->transform().version();
        }
    }
}

void WorldState::step(float dt) {
    sync();
    applyMoves();
    prepareBodies();
    stepWheels(dt);
    markSweepStarts();
    dynamics.stepSimulation(dt, 0);
    stopFastBodies();
    writeBack();
    contacts.update(dispatcher);
}

std::vector<RaycastHit> WorldState::castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            const QueryFilter& filter, bool collectAll) {
    glm::vec3 along = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0.0f);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + along * maxDistance);
    RayCallback callback(from, to, filter, collectAll);
    if (maxDistance > 0.0f && along != glm::vec3(0.0f)) {
        dynamics.rayTest(from, to, callback);
        callback.castBoxes();
    }
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(callback.hits);
}

} // namespace engine::detail
