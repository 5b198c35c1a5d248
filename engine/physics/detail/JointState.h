#pragma once
// The Bullet side of a Joint: the rest relation it keeps between its two bodies, and the
// constraint that holds them while both are in the world.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>

namespace engine {
class Joint;
class Rigidbody;
} // namespace engine

namespace engine::detail {

struct WorldState;

struct JointState {
    // The joint's frame (anchor and axes) in each object's own frame.
    struct Rest {
        glm::vec3 selfPosition;
        glm::quat selfRotation;
        glm::vec3 connectedPosition;
        glm::quat connectedRotation;
    };

    explicit JointState(Joint& owner);
    ~JointState();

    // From the transforms as they stand now; none without a connected body.
    void captureRest();
    // A constraint for these bodies as the rest and the limits say.
    void build(Rigidbody& self, Rigidbody& connected);
    // Still right for these bodies and their centres of mass?
    bool builtFor(const Rigidbody* self, const Rigidbody* connected) const;

    Joint& owner;
    WorldState* world = nullptr; // while registered with a world
    std::optional<Rest> rest;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    Rigidbody* self = nullptr; // the bodies the constraint joins
    Rigidbody* connected = nullptr;
    glm::vec3 selfCentre{0.0f}; // their centres of mass when it was built
    glm::vec3 connectedCentre{0.0f};
    bool dirty = false; // limits or collision changed since it was built
};

} // namespace engine::detail
