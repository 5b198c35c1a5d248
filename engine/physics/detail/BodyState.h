#pragma once
// The Bullet side of a Rigidbody: a body whose compound shape holds its colliders' shapes, offset
// so the centre of mass sits at Bullet's body origin.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::detail {

struct WorldState;

struct BodyState {
    explicit BodyState(Rigidbody& owner);
    ~BodyState();

    btTransform centerOfMassTransform(const glm::vec3& position, const glm::quat& rotation) const;
    void pose(glm::vec3& position, glm::quat& rotation) const;
    // Puts the body there now, with no velocity from the jump.
    void teleport(const glm::vec3& position, const glm::quat& rotation);
    void refreshBounds();
    btTransform childTransform(const Collider& collider) const;
    // The compound again from the colliders' shapes, then the mass properties.
    void rebuildCompound();
    void updateMassProperties();
    void updateDamping();
    void updateActivation();
    void updateGravity(const btVector3& worldGravity);
    void removeLockedSpin();
    int group() const;
    int mask() const;
    bool dynamic() const { return !kinematic; }

    Rigidbody& owner;
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> body;
    WorldState* world = nullptr;      // while registered with a world
    std::vector<Collider*> colliders; // every collider that joined, triggers too
    bool compoundDirty = false;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    bool kinematic = false;
    bool sleepEnabled = true;
    std::array<bool, 3> frozen{};
    glm::vec3 centerOfMass{0.0f};

    std::optional<glm::vec3> targetPosition; // movePosition/moveRotation for the next step
    std::optional<glm::quat> targetRotation;
    bool moved = false;           // a move set the pose: write it back after the step
    btVector3 stepStart{0, 0, 0}; // the centre of mass before the step, for the sweep
    std::uint64_t seenVersion = 0;
};

} // namespace engine::detail
