#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A tyre grips no better than this however stiff its curve: the drive and brake torques far
// exceed what rubber holds, and more grip would pitch the body over.
constexpr float kGripCap = 1.8f;
// Slower than this for longer than the delay counts as standing: the tyre then holds still.
constexpr float kRestSpeed = 0.3f;
constexpr float kRestDelay = 0.2f;
// Slip ratios are taken against at least this speed, so they stay finite at a standstill.
constexpr float kSlipReferenceSpeed = 1.0f;

float signedOf(float magnitude, float sign) { return sign == 0.0f ? 0.0f : std::copysign(magnitude, sign); }

} // namespace

WheelCollider::WheelCollider() : sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f} {}

float WheelCollider::rpm() const { return angularSpeed_ * 60.0f / (2.0f * math::kPi); }

Rigidbody* WheelCollider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(); }

float WheelCollider::gripLimit() const {
    if (!grounded_) return 0.0f;
    return std::min(kGripCap, std::max(forwardFriction_.peak(), sidewaysFriction_.peak())) * load_;
}

float WheelCollider::motorTorqueForSlip(float slip) const {
    if (!grounded_) return 0.0f;
    // What the tyre passes at that slip, and what brings the wheel there.
    float held = std::min(kGripCap, forwardFriction_.evaluate(slip) * forwardFriction_.stiffness) * load_;
    float surface = groundSpeed_ + slip * std::max(std::abs(groundSpeed_), kSlipReferenceSpeed);
    return std::copysign(held, slip) * radius_ +
           inertia() * (surface - angularSpeed_ * radius_) / (radius_ * Time::kFixedDeltaTime);
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = WheelHit{hitPoint_,   hitNormal_,   groundCollider_.get(), load_,
                   forwardDir_, sidewaysDir_, forwardSlip_,          sidewaysSlip_};
    return true;
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    float travel = grounded_ ? std::clamp(hitDistance_ - radius_, 0.0f, suspensionDistance_) : suspensionDistance_;
    position = transform().position() + castDirection() * travel;
    rotation =
        transform().rotation() * math::angleAxis(steerAngle_, math::kUp) * math::angleAxis(spinAngle_, math::kRight);
}

void WheelCollider::onEnable() { gameObject().scene().ensureService<PhysicsWorld>().state().addWheel(*this); }

void WheelCollider::onDisable() {
    if (auto* world = gameObject().scene().findService<PhysicsWorld>()) world->state().removeWheel(*this);
    grounded_ = false;
    load_ = 0.0f;
    // A wheel switched off is not stepped; it would come back with the spin it had then and throw
    // its body forward (a bike recovered from a crash at speed).
    angularSpeed_ = 0.0f;
}

glm::vec3 WheelCollider::castDirection() const { return transform().rotation() * -math::kUp; }

Rigidbody* WheelCollider::groundBody() const {
    return groundCollider_ ? groundCollider_->attachedRigidbody() : nullptr;
}

glm::vec3 WheelCollider::groundVelocity() const {
    Rigidbody* ground = groundBody();
    return ground ? ground->getPointVelocity(hitPoint_) : glm::vec3(0.0f);
}

float WheelCollider::contactMass(const glm::vec3& direction) const {
    return 1.0f / body_->state().body->computeImpulseDenominator(detail::toBt(hitPoint_), detail::toBt(direction));
}

float WheelCollider::inertia() const { return std::max(0.5f * mass_ * radius_ * radius_, 1e-4f); }

void WheelCollider::pushGround(const glm::vec3& impulse) const {
    Rigidbody* ground = groundBody();
    if (ground && !ground->isKinematic()) ground->addForceAtPosition(-impulse, hitPoint_, ForceMode::Impulse);
}

void WheelCollider::findContact(detail::WorldState& world) {
    body_ = nullptr;
    Rigidbody* body = attachedRigidbody();
    if (!body || body->isKinematic() || body->state().world != &world) {
        grounded_ = false;
        return;
    }
    // A sleeping body keeps its wheels as they were, unless a wheel is driven.
    if (body->isSleeping() && motorTorque_ == 0.0f) return;
    body_ = body;
    grounded_ = false;
    load_ = 0.0f;
    groundCollider_.reset();
    std::vector<RaycastHit> hits = world.castRay(transform().position(), castDirection(), suspensionDistance_ + radius_,
                                                 {PhysicsWorld::kAllLayers, false, body->state().body.get()}, false);
    if (hits.empty()) return;
    grounded_ = true;
    hitPoint_ = hits.front().point;
    hitNormal_ = hits.front().normal;
    hitDistance_ = hits.front().distance;
    groundCollider_ = hits.front().collider;
}

void WheelCollider::applySuspension(float dt, int groundedWheelsOnBody) {
    if (!body_ || !grounded_) return;
    float compression = std::clamp(suspensionDistance_ + radius_ - hitDistance_, 0.0f, suspensionDistance_);
    glm::vec3 down = castDirection();
    // Velocities, not pose differences, so the wheel also rests on moving ground.
    float compressionSpeed = glm::dot(body_->getPointVelocity(hitPoint_) - groundVelocity(), down);
    // A stiff damper at 50 Hz overshoots and pumps: damp implicitly, against the mass this wheel
    // moves at its contact point (shared with the other grounded wheels).
    float movedMass = contactMass(down) / static_cast<float>(std::max(groundedWheelsOnBody, 1));
    float damping = damper_ / (1.0f + damper_ * dt / movedMass);
    load_ =
        std::max(0.0f, spring_ * (compression - targetPosition_ * suspensionDistance_) + damping * compressionSpeed);
    // Past the end of its travel the suspension is solid: it stops the compression within the
    // step, so the foot of a ramp or a hard landing never reaches the body's own shape.
    if (hitDistance_ < radius_) load_ = std::max(load_, movedMass * std::max(compressionSpeed, 0.0f) / dt);
    glm::vec3 impulse = -down * (load_ * dt);
    body_->addForceAtPosition(impulse, hitPoint_, ForceMode::Impulse);
    pushGround(impulse);
}

void WheelCollider::computeFriction(float dt, int groundedWheelsOnBody, const glm::vec3& gravity) {
    frictionImpulse_ = glm::vec3(0.0f);
    tyreForce_ = 0.0f;
    forwardSlip_ = 0.0f;
    sidewaysSlip_ = 0.0f;
    if (!body_ || !grounded_ || groundedWheelsOnBody == 0) return;

    const glm::vec3& n = hitNormal_;
    glm::vec3 heading = transform().rotation() * math::angleAxis(steerAngle_, math::kUp) * math::kForward;
    glm::vec3 f = math::normalizedOrZero(math::projectOnPlane(heading, n));
    if (f == glm::vec3(0.0f)) return;
    glm::vec3 s = glm::cross(n, f);
    forwardDir_ = f;
    sidewaysDir_ = s;

    glm::vec3 v = body_->getPointVelocity(hitPoint_) - groundVelocity();
    float forwardSpeed = glm::dot(v, f);
    groundSpeed_ = forwardSpeed;
    float sideSpeed = glm::dot(v, s);
    float surfaceSpeed = angularSpeed_ * radius_;
    float reference = std::max(std::abs(forwardSpeed), kSlipReferenceSpeed);
    float longitudinal = (surfaceSpeed - forwardSpeed) / reference;
    forwardSlip_ = -longitudinal;
    sidewaysSlip_ = std::atan2(sideSpeed, reference);

    float fx = signedOf(forwardFriction_.evaluate(longitudinal) * forwardFriction_.stiffness * load_, longitudinal);
    float fy = -signedOf(sidewaysFriction_.evaluate(sidewaysSlip_) * sidewaysFriction_.stiffness * load_, sideSpeed);

    // No more than would bring tyre and ground to the same speed, or stop the slide, in one
    // step. A push at the contact point also turns the body, so the point carries less than the
    // body's mass (a third of it sideways, at the end of a bike); taking the whole mass there
    // overshoots, and every step then throws the slide back the other way harder: the body
    // spins. The grounded wheels share what their point carries, so together they never
    // overshoot either.
    float wheels = static_cast<float>(groundedWheelsOnBody);
    float matching =
        std::abs(surfaceSpeed - forwardSpeed) / (radius_ * radius_ / inertia() + wheels / contactMass(f)) / dt;
    fx = std::clamp(fx, -matching, matching);
    float stopping = std::abs(sideSpeed) * contactMass(s) / wheels / dt;
    fy = std::clamp(fy, -stopping, stopping);

    // Standing is judged on the body as a whole: right after the suspension impulses the contact
    // points still carry the pitch and roll those gave, which the hold must not chase.
    glm::vec3 drift = body_->velocity() - groundVelocity();
    glm::vec3 planar = drift - n * glm::dot(drift, n);
    bool still = glm::length(planar) < kRestSpeed && std::abs(surfaceSpeed) < kRestSpeed;
    restTime_ = still ? restTime_ + dt : 0.0f;
    if (restTime_ > kRestDelay) {
        // Cancel the creep, including what gravity adds along the ground this step, and the turn
        // about the ground's normal, each wheel taking its share. A wheel free to roll still rolls.
        float share = body_->mass() / wheels;
        glm::vec3 hold = -(planar + math::projectOnPlane(gravity, n) * dt) * share / dt;
        hold -= yawHold(n, wheels) / dt;
        fy = glm::dot(hold, s);
        if (brakeTorque_ > 0.0f && motorTorque_ == 0.0f) fx = glm::dot(hold, f);
    }

    float limit = gripLimit();
    float total = std::hypot(fx, fy);
    if (total > limit) {
        fx *= limit / total;
        fy *= limit / total;
    }
    tyreForce_ = fx;
    frictionImpulse_ = (f * fx + s * fy) * dt;
}

glm::vec3 WheelCollider::yawHold(const glm::vec3& normal, float groundedWheels) const {
    glm::vec3 arm = math::projectOnPlane(hitPoint_ - body_->worldCenterOfMass(), normal);
    float arm2 = glm::dot(arm, arm);
    const btRigidBody& body = *body_->state().body;
    float inverseInertia = detail::toBt(normal).dot(body.getInvInertiaTensorWorld() * detail::toBt(normal));
    if (arm2 < 1e-6f || inverseInertia <= 0.0f) return glm::vec3(0.0f);
    Rigidbody* ground = groundBody();
    glm::vec3 groundSpin = ground ? ground->angularVelocity() : glm::vec3(0.0f);
    float spin = glm::dot(body_->angularVelocity() - groundSpin, normal);
    // The impulse at this arm that, with the other wheels' alike, stops the turn in one step.
    return glm::cross(normal, arm) * spin / (inverseInertia * groundedWheels * arm2);
}

void WheelCollider::applyFriction(float dt) {
    if (!body_) return;
    if (grounded_ && frictionImpulse_ != glm::vec3(0.0f)) {
        body_->addForceAtPosition(frictionImpulse_, hitPoint_, ForceMode::Impulse);
        pushGround(frictionImpulse_);
    }
    // Motor torque speeds the wheel, the tyre's force pushes back, the brake slows it without
    // ever turning it the other way.
    angularSpeed_ += (motorTorque_ - tyreForce_ * radius_) / inertia() * dt;
    float braking = std::max(brakeTorque_, 0.0f) / inertia() * dt;
    angularSpeed_ = std::abs(angularSpeed_) <= braking ? 0.0f : angularSpeed_ - std::copysign(braking, angularSpeed_);
    spinAngle_ = math::repeat(spinAngle_ + angularSpeed_ * dt * math::kRad2Deg, 360.0f);
}

} // namespace engine
