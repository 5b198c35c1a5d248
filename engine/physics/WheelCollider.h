#pragma once
// A wheel with suspension and tyre grip on the nearest rigid body up the parent chain. Each fixed
// step it casts down the holder's -Y axis for the ground, pushes the body up on its spring and
// damper, spins with motor and brake torque, and grips through its friction curves. The holder's
// +Z is the rolling direction before steering; angles are degrees.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;
class Rigidbody;

namespace detail {
struct WorldState;
}

class WheelCollider : public Component {
public:
    WheelCollider();

    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    float mass() const { return mass_; }
    void setMass(float mass) { mass_ = mass; }
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float distance) { suspensionDistance_ = distance; }
    float spring() const { return spring_; }
    void setSpring(float spring) { spring_ = spring; }
    float damper() const { return damper_; }
    void setDamper(float damper) { damper_ = damper; }
    // Where along the travel the spring is relaxed: 0 fully extended (the default), 1 fully
    // compressed.
    float targetPosition() const { return targetPosition_; }
    void setTargetPosition(float position) { targetPosition_ = position; }
    const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
    void setForwardFriction(const WheelFrictionCurve& curve) { forwardFriction_ = curve; }
    const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    void setSidewaysFriction(const WheelFrictionCurve& curve) { sidewaysFriction_ = curve; }

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float torque) { motorTorque_ = torque; }
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float torque) { brakeTorque_ = torque; }
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees) { steerAngle_ = degrees; }

    float rpm() const;
    bool isGrounded() const { return grounded_; }
    bool getGroundHit(WheelHit& hit) const;
    // The most force the tyre passes to the ground now, newtons (0 in the air): the higher peak
    // of its two curves on the suspension's load, no more than rubber holds.
    float gripLimit() const;
    // The motor torque that brings the tyre to this longitudinal slip (positive: the tyre turns
    // faster than the ground) by the end of the next step, against the force it now passes; 0 in
    // the air. What a traction control holds the drive to.
    float motorTorqueForSlip(float slip) const;
    // Pose of the visible wheel: down the travel to the ground, steered and spun.
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::WorldState;

    // The phases of a fixed step; the world runs each phase for every wheel before the next.
    void findContact(detail::WorldState& world);
    void applySuspension(float dt, int groundedWheelsOnBody);
    void computeFriction(float dt, int groundedWheelsOnBody, const glm::vec3& gravity);
    void applyFriction(float dt);

    glm::vec3 castDirection() const;
    Rigidbody* groundBody() const;
    glm::vec3 groundVelocity() const;
    void pushGround(const glm::vec3& impulse) const; // the reaction on a dynamic ground body
    float inertia() const;
    // The mass a push along `direction` at the contact point meets: the body's, less what the
    // push spends on turning it.
    float contactMass(const glm::vec3& direction) const;
    glm::vec3 yawHold(const glm::vec3& normal, float groundedWheels) const;

    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float suspensionDistance_ = 0.3f;
    float spring_ = 35000.0f;
    float damper_ = 4500.0f;
    float targetPosition_ = 0.0f;
    WheelFrictionCurve forwardFriction_;
    WheelFrictionCurve sidewaysFriction_;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // Step state.
    Rigidbody* body_ = nullptr; // valid within a step
    bool grounded_ = false;
    Handle<Collider> groundCollider_;
    glm::vec3 hitPoint_{0.0f};
    glm::vec3 hitNormal_{0.0f};
    float hitDistance_ = 0.0f;
    float load_ = 0.0f;
    glm::vec3 forwardDir_{0.0f};
    glm::vec3 sidewaysDir_{0.0f};
    float forwardSlip_ = 0.0f;
    float sidewaysSlip_ = 0.0f;
    glm::vec3 frictionImpulse_{0.0f};
    float tyreForce_ = 0.0f;    // along forwardDir_, on the body
    float groundSpeed_ = 0.0f;  // of the ground under the tyre along forwardDir_, relative to the wheel
    float angularSpeed_ = 0.0f; // radians per second
    float spinAngle_ = 0.0f;    // degrees, for the visible wheel
    float restTime_ = 0.0f;
};

} // namespace engine
