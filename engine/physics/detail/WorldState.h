#pragma once
// The Bullet world behind a PhysicsWorld and the bookkeeping that ties it to the scene's
// components: who is registered, what waits to find its body, and the phases of a fixed step.
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Objects.h"
#include "engine/physics/detail/Queries.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class WheelCollider;
} // namespace engine

namespace engine::detail {

struct WorldState {
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void setKinematic(Rigidbody& body, bool kinematic);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // A collider's shape changed: it leaves and finds its place again at the next sync.
    void refreshCollider(Collider& collider);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);

    // Brings the Bullet world up to date with the scene: new colliders, moved transforms.
    void sync();
    void step(float dt);
    std::vector<RaycastHit> castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const QueryFilter& filter, bool collectAll);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;
    ContactTracker contacts;

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    bool anyPending = false; // some collider waits to be attached
    std::vector<WheelCollider*> wheels;
    std::vector<Joint*> joints;

private:
    // Takes a collider out of the Bullet world (its body or its own object) and marks it pending.
    void detach(Collider& collider);
    void attach(Collider& collider);
    Rigidbody* nearestBody(const Collider& collider) const;
    void attachPending(); // colliders that are new or changed shape
    void applyMoves();
    void prepareBodies();
    void stepWheels(float dt);
    // Bullet sweeps only convex bodies, and ours are compounds: the world stops a fast body with
    // continuous collision where its ball meets static ground or walls.
    void markSweepStarts();
    void stopFastBodies();
    void writeBack();
    // Builds, rebuilds or takes out each joint's constraint as its bodies now stand.
    void updateJoints();
    void disconnect(Joint& joint);
};

} // namespace engine::detail
