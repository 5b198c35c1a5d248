#pragma once
// Gives an object mass and motion in the scene's physics world; the colliders on the object and
// below it make up its shape. A dynamic body writes its pose into the transform after every
// step, and a transform moved by game code teleports it. A kinematic body follows its transform
// (or movePosition/moveRotation) and pushes dynamic bodies as it goes. Angular velocities are in
// radians per second.
#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace engine {

namespace detail {
struct BodyState;
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const;
    void setMass(float mass);
    float drag() const;
    void setDrag(float drag);
    float angularDrag() const;
    void setAngularDrag(float drag);
    float maxAngularVelocity() const;
    void setMaxAngularVelocity(float radiansPerSecond);
    // Continuous collision against static ground and walls: a body that moves more than
    // `motionThreshold` metres in a step is swept as a ball of `sweptRadius` about its centre of
    // mass and stopped where that ball meets something, so a fast body cannot pass through a wall
    // thinner than one step's travel. A threshold of 0 switches it off (the default).
    void setContinuousCollision(float motionThreshold, float sweptRadius);
    bool useGravity() const;
    void setUseGravity(bool use);
    bool isKinematic() const;
    void setIsKinematic(bool kinematic);
    // A body that may not sleep is simulated every step even at rest.
    bool sleepEnabled() const;
    void setSleepEnabled(bool enabled);
    bool isSleeping() const;
    void wakeUp();

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);
    glm::vec3 getPointVelocity(const glm::vec3& worldPoint) const;

    // In the object's frame; the body origin by default.
    const glm::vec3& centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    glm::vec3 worldCenterOfMass() const;

    // Rotation locks about the body's own axes, so they hold whichever way it faces.
    bool freezeRotationX() const;
    bool freezeRotationY() const;
    bool freezeRotationZ() const;
    void setFreezeRotation(bool x, bool y, bool z);

    // The simulated pose; the setters teleport at once, with no velocity from the jump.
    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& position);
    void setRotation(const glm::quat& rotation);
    // Reached in the next step: a kinematic body travels there (and carries what it touches), a
    // dynamic one is put there keeping its velocity.
    void movePosition(const glm::vec3& position);
    void moveRotation(const glm::quat& rotation);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, fading linearly to nothing at `radius` (0: no fading); the
    // upwards modifier lowers the apparent centre of the blast so bodies are lifted.
    void addExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

    detail::BodyState& state() const { return *state_; } // for the physics world

private:
    std::unique_ptr<detail::BodyState> state_;
};

} // namespace engine
