/*
 * Keeps a Bullet rigid body in step with its owner's settings and colliders. rebuildCompound
 * places the shape of each collider that is not a trigger relative to the centre of mass, then
 * updateMassProperties weighs those shapes, applies the rotation locks and settles whether the
 * body may sleep. Poses cross the centre-of-mass offset both ways: centerOfMassTransform adds it
 * on the way into Bullet, pose takes it off again. The child shapes have that offset built in, so
 * a new centerOfMass needs a new compound.
 */
#include "engine/physics/detail/BodyState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/Objects.h"
#include "engine/physics/detail/WorldState.h"

#include <cmath>

namespace engine::detail {

namespace {

// A body with no shape to weigh still needs some inertia: that of a ball half a metre across.
constexpr float kShapelessInertiaPerKg = 0.1f;

// Bullet scales velocity by (1 - damping)^dt each step; this makes that the familiar
// v / (1 + drag * dt) at the fixed step.
float dampingFor(float drag) {
    const float dt = Time::kFixedDeltaTime;
    // With a step of 0.02 s, drag 1 gives 1 - 1.02^-50, about 0.63; Bullet then keeps 0.37^0.02 of
    // the speed, which is 1 / 1.02. Negative drag counts as zero.
    return 1.0f - std::pow(1.0f + dt * std::max(drag, 0.0f), -1.0f / dt);
}

} // namespace

BodyState::BodyState(Rigidbody& rigidbody) : owner(rigidbody) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &compound, btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&owner);
    body->setUserIndex(static_cast<int>(ObjectKind::Body));
    // Gyroscopic terms would fight the rotation locks (a locked axis has zero inverse inertia).
    body->setFlags(0);
    updateDamping();
}

BodyState::~BodyState() = default;

btTransform BodyState::centerOfMassTransform(const glm::vec3& position, const glm::quat& rotation) const {
    return toBt(position + rotation * centerOfMass, rotation);
}

void BodyState::pose(glm::vec3& position, glm::quat& rotation) const {
    const btTransform& t = body->getCenterOfMassTransform();
    rotation = glm::normalize(toGlm(t.getRotation()));
    // A centre of mass at (0, -0.5, 0) puts an unrotated object at height 2 into Bullet at 1.5;
    // taking off the turned offset gives 2 back.
    position = toGlm(t.getOrigin()) - rotation * centerOfMass;
}

void BodyState::teleport(const glm::vec3& position, const glm::quat& rotation) {
    btTransform t = centerOfMassTransform(position, rotation);
    body->setCenterOfMassTransform(t);
    // On a kinematic body setCenterOfMassTransform leaves the old pose here, and Bullet would read
    // the jump as velocity.
    body->setInterpolationWorldTransform(t);
    body->activate(true);
    refreshBounds();
}

void BodyState::refreshBounds() {
    // Queries before the next step must find the body where it now is.
    if (world && body->getBroadphaseHandle()) world->dynamics.updateSingleAabb(body.get());
}

btTransform BodyState::childTransform(const Collider& collider) const {
    const Transform& self = owner.transform();
    const Transform& other = collider.transform();
    glm::quat inverse = glm::inverse(self.rotation());
    btTransform relative = toBt(inverse * (other.position() - self.position()), inverse * other.rotation());
    // Read right to left: the shape's offset within its collider, the collider within the body,
    // then the shift that puts the centre of mass at the origin. The shape must already be built.
    return btTransform(btQuaternion::getIdentity(), toBt(-centerOfMass)) * relative * collider.state().shape->offset;
}

void BodyState::rebuildCompound() {
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    for (Collider* collider : colliders)
        if (!collider->isTrigger())
            compound.addChildShape(childTransform(*collider), collider->state().shape->shape.get());
    compoundDirty = false;
    updateMassProperties();
    refreshBounds();
}

void BodyState::updateMassProperties() {
    if (kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps marks a body of zero mass static, so that flag is cleared after it.
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        body->updateInertiaTensor();
        updateActivation();
        return;
    }
    // Each child weighs its share of the volume; its inertia moves to the body origin by the
    // parallel axis rule (Bullet's compound inertia ignores where the children sit).
    float totalVolume = 0.0f;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        totalVolume += static_cast<const Collider*>(compound.getChildShape(i)->getUserPointer())->state().shape->volume;
    btVector3 inertia(0, 0, 0);
    for (int i = 0; totalVolume > 0.0f && i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        float share = mass * static_cast<const Collider*>(child->getUserPointer())->state().shape->volume / totalVolume;
        btVector3 local(0, 0, 0);
        child->calculateLocalInertia(share, local);
        const btTransform& t = compound.getChildTransform(i);
        const btMatrix3x3& r = t.getBasis();
        const btVector3& p = t.getOrigin();
        for (int axis = 0; axis < 3; ++axis) {
            btScalar rotated = 0;
            for (int k = 0; k < 3; ++k) rotated += r[axis][k] * r[axis][k] * local[k];
            // Just the diagonal is kept. A share of 2 kg at (0, 0, 3) adds 2 * 9 = 18 about x and
            // y and nothing about z, the axis it lies on.
            inertia[axis] += rotated + share * (p.length2() - p[axis] * p[axis]);
        }
    }
    if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (mass * kShapelessInertiaPerKg);
    body->setMassProps(mass, inertia);
    body->setCollisionFlags(body->getCollisionFlags() &
                            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    // setMassProps has just recomputed the inverse inertia, so the locks must go on again here.
    // updateInertiaTensor has to follow, to carry them into world space.
    btVector3 inverse = body->getInvInertiaDiagLocal();
    for (int axis = 0; axis < 3; ++axis)
        if (frozen[static_cast<std::size_t>(axis)]) inverse[axis] = 0;
    body->setInvInertiaDiagLocal(inverse);
    body->updateInertiaTensor();
    updateActivation();
}

void BodyState::updateDamping() { body->setDamping(dampingFor(drag), dampingFor(angularDrag)); }

void BodyState::updateActivation() {
    // Forced, because setActivationState never leaves DISABLE_DEACTIVATION. A body already asleep
    // stays asleep.
    if (kinematic || !sleepEnabled) body->forceActivationState(DISABLE_DEACTIVATION);
    else if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
}

void BodyState::updateGravity(const btVector3& worldGravity) {
    body->setFlags(useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(useGravity ? worldGravity : btVector3(0, 0, 0));
}

void BodyState::removeLockedSpin() {
    if (!frozen[0] && !frozen[1] && !frozen[2]) return;
    const btMatrix3x3& basis = body->getCenterOfMassTransform().getBasis();
    btVector3 spin = body->getAngularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        if (!frozen[static_cast<std::size_t>(axis)]) continue;
        btVector3 localAxis = basis.getColumn(axis);
        // Locks hold in body axes but Bullet keeps spin in world axes, so turning about a free
        // axis can bring spin into a locked one. With y locked and no rotation, (1, 2, 3) becomes
        // (1, 0, 3).
        spin -= localAxis * spin.dot(localAxis);
    }
    body->setAngularVelocity(spin);
}

int BodyState::group() const { return kinematic ? kKinematicGroup : kDynamicGroup; }
int BodyState::mask() const { return kinematic ? kKinematicMask : kDynamicMask; }

} // namespace engine::detail
