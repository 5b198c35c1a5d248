/*
 * Carries settings, poses, velocities and forces between game code and the Bullet body. Settings
 * are kept in BodyState, and where Bullet has to know of them an update call hands them over. The
 * pose comes from the transform while the body is outside a world or after game code has moved it,
 * and from the simulation otherwise; seenVersion tells these cases apart. Setting a velocity or
 * adding a force also wakes the body, because Bullet does not move a sleeping one.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using detail::toBt;
using detail::toGlm;

namespace {

// These two questions sort the four modes: whether the push acts at once, and whether the result
// is the same for every mass. Acceleration, for example, is not instant but is mass independent,
// so it is multiplied by the mass and applied as a force.
bool instant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool massIndependent(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

} // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>(*this)) {}

Rigidbody::~Rigidbody() = default;

float Rigidbody::mass() const { return state_->mass; }

void Rigidbody::setMass(float mass) {
    // Bullet takes a mass of 0 to mean a static body, so zero and negative values are raised to
    // 0.0001.
    state_->mass = std::max(mass, 1e-4f);
    state_->updateMassProperties();
}

float Rigidbody::drag() const { return state_->drag; }

void Rigidbody::setDrag(float drag) {
    state_->drag = drag;
    state_->updateDamping();
}

float Rigidbody::angularDrag() const { return state_->angularDrag; }

void Rigidbody::setAngularDrag(float drag) {
    state_->angularDrag = drag;
    state_->updateDamping();
}

float Rigidbody::maxAngularVelocity() const { return state_->maxAngularVelocity; }
void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) { state_->maxAngularVelocity = radiansPerSecond; }

void Rigidbody::setContinuousCollision(float motionThreshold, float sweptRadius) {
    state_->body->setCcdMotionThreshold(motionThreshold);
    state_->body->setCcdSweptSphereRadius(sweptRadius);
}

bool Rigidbody::useGravity() const { return state_->useGravity; }

void Rigidbody::setUseGravity(bool use) {
    state_->useGravity = use;
    // Outside a world there is no gravity to read, so 9.81 downwards stands in for it.
    state_->updateGravity(state_->world ? state_->world->dynamics.getGravity() : btVector3(0, -9.81f, 0));
    state_->body->activate();
}

bool Rigidbody::isKinematic() const { return state_->kinematic; }

void Rigidbody::setIsKinematic(bool kinematic) {
    if (state_->kinematic == kinematic) return;
    if (state_->world) {
        // In a world the switch is left to the world; outside one the flag and the mass properties
        // are all there is to change.
        state_->world->setKinematic(*this, kinematic);
    } else {
        state_->kinematic = kinematic;
        state_->updateMassProperties();
    }
}

bool Rigidbody::sleepEnabled() const { return state_->sleepEnabled; }

void Rigidbody::setSleepEnabled(bool enabled) {
    state_->sleepEnabled = enabled;
    state_->updateActivation();
}

bool Rigidbody::isSleeping() const { return state_->body->getActivationState() == ISLAND_SLEEPING; }
void Rigidbody::wakeUp() { state_->body->activate(true); }

glm::vec3 Rigidbody::velocity() const { return toGlm(state_->body->getLinearVelocity()); }

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    state_->body->setLinearVelocity(toBt(velocity));
    state_->body->activate();
}

glm::vec3 Rigidbody::angularVelocity() const { return toGlm(state_->body->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
    state_->body->setAngularVelocity(toBt(velocity));
    // Spin about a frozen axis is taken out again, so the velocity read back can differ from the
    // one given.
    state_->removeLockedSpin();
    state_->body->activate();
}

glm::vec3 Rigidbody::getPointVelocity(const glm::vec3& worldPoint) const {
    // Bullet wants the point as an offset from the centre of mass, in world axes.
    return toGlm(state_->body->getVelocityInLocalPoint(toBt(worldPoint) - state_->body->getCenterOfMassPosition()));
}

const glm::vec3& Rigidbody::centerOfMass() const { return state_->centerOfMass; }

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    if (state_->centerOfMass == local) return;
    // The pose is read while the old centre is still in place; the new body transform is then
    // built from it, so the object itself stays where it was.
    glm::vec3 position = this->position();
    glm::quat rotation = this->rotation();
    state_->centerOfMass = local;
    // Same pose, new pivot: the origin of Bullet's body moves with the centre.
    state_->body->setCenterOfMassTransform(state_->centerOfMassTransform(position, rotation));
    // Without this Bullet would go on interpolating from a pose that belongs to the old centre.
    state_->body->setInterpolationWorldTransform(state_->body->getWorldTransform());
    state_->rebuildCompound();
}

glm::vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * state_->centerOfMass; }

bool Rigidbody::freezeRotationX() const { return state_->frozen[0]; }
bool Rigidbody::freezeRotationY() const { return state_->frozen[1]; }
bool Rigidbody::freezeRotationZ() const { return state_->frozen[2]; }

void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
    std::array<bool, 3> frozen{x, y, z};
    if (state_->frozen == frozen) return;
    state_->frozen = frozen;
    state_->updateMassProperties();
    state_->removeLockedSpin();
}

glm::vec3 Rigidbody::position() const {
    // A transform the game moved since the last step is where the body will be teleported to.
    if (!state_->world || transform().version() != state_->seenVersion) return transform().position();
    glm::vec3 position;
    glm::quat rotation;
    state_->pose(position, rotation);
    return position;
}

glm::quat Rigidbody::rotation() const {
    if (!state_->world || transform().version() != state_->seenVersion) return transform().rotation();
    glm::vec3 position;
    glm::quat rotation;
    state_->pose(position, rotation);
    return rotation;
}

void Rigidbody::setPosition(const glm::vec3& position) {
    // Read before the transform is written: the write changes its version, and rotation() would
    // then answer from the transform instead of the simulated body.
    glm::quat rotation = this->rotation();
    transform().setPosition(position);
    if (!state_->world) return;
    state_->teleport(position, rotation);
    // Marks the write above as already dealt with, so it does not count as a move by game code
    // that still needs a teleport.
    state_->seenVersion = transform().version();
}

void Rigidbody::setRotation(const glm::quat& rotation) {
    glm::vec3 position = this->position();
    transform().setRotation(rotation);
    if (!state_->world) return;
    state_->teleport(position, glm::normalize(rotation));
    state_->seenVersion = transform().version();
}

void Rigidbody::movePosition(const glm::vec3& position) { state_->targetPosition = position; }
void Rigidbody::moveRotation(const glm::quat& rotation) { state_->targetRotation = glm::normalize(rotation); }

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 10 on a mass
    // of 2 goes in as a force of 20 and comes out as 10.
    btVector3 f = toBt(force) * (massIndependent(mode) ? state_->mass : 1.0f);
    if (instant(mode)) state_->body->applyCentralImpulse(f);
    else state_->body->applyCentralForce(f);
    state_->body->activate();
}

void Rigidbody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    addForce(rotation() * localForce, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition, ForceMode mode) {
    btVector3 f = toBt(force) * (massIndependent(mode) ? state_->mass : 1.0f);
    // The arm runs from the centre of mass to the point in world axes; a force whose line misses
    // the centre also turns the body.
    btVector3 arm = toBt(worldPosition) - state_->body->getCenterOfMassPosition();
    if (instant(mode)) state_->body->applyImpulse(f, arm);
    else state_->body->applyForce(f, arm);
    state_->body->activate();
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    btVector3 t = toBt(torque);
    if (massIndependent(mode)) {
        // Angular "mass" is the inertia in world axes; a locked axis has none to speed up.
        const btMatrix3x3& basis = state_->body->getCenterOfMassTransform().getBasis();
        // Read from right to left: the transpose brings the torque into the body's frame, the
        // inertia scales it axis by axis, and the basis turns it back to world axes. For an
        // unrotated body with inertia 4 about Y, an angular acceleration of 3 about Y becomes a
        // torque of 12.
        t = basis * (state_->body->getLocalInertia() * (basis.transpose() * t));
    }
    if (instant(mode)) state_->body->applyTorqueImpulse(t);
    else state_->body->applyTorque(t);
    state_->body->activate();
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    glm::vec3 center = worldCenterOfMass();
    float distance = glm::length(center - position);
    if (radius > 0.0f && distance > radius) return;
    // With a radius of 8, a body 2 away gets 0.75 of the force. A radius of 0 or less gives the
    // full force at any distance.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; the fading above uses the real one. A blast
    // level with the body and 2 away, with a modifier of 2, pushes it upwards at 45 degrees.
    glm::vec3 away = center - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    // A body right on the lowered centre has no direction to normalize, so it is pushed straight
    // up.
    glm::vec3 direction = glm::length(away) > 1e-6f ? glm::normalize(away) : glm::vec3(0.0f, 1.0f, 0.0f);
    addForce(direction * (force * falloff), mode);
}

void Rigidbody::onEnable() { gameObject().scene().ensureService<PhysicsWorld>().state().addBody(*this); }

void Rigidbody::onDisable() {
    if (state_->world) state_->world->removeBody(*this);
}

} // namespace engine
