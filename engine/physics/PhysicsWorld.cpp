/*
 * Gives game code the scene's gravity, its ray and sphere queries and the fixed step, with the
 * simulation held in the WorldState it owns. Each query calls sync before it looks at the world,
 * and hands on the layer mask and the trigger choice as a filter. The two ray queries share
 * castRay and differ in its last flag and in how many hits they return.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene&) : state_(std::make_unique<detail::WorldState>()) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return detail::toGlm(state_->dynamics.getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    // Bullet hands the new gravity only to awake bodies, and a sleeping one would float.
    for (Rigidbody* body : state_->bodies) body->state().body->activate(true);
    state_->dynamics.setGravity(detail::toBt(gravity));
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, bool includeTriggers) {
    state_->sync();
    std::vector<RaycastHit> hits =
        state_->castRay(origin, direction, maxDistance, {layerMask, includeTriggers, nullptr}, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, bool includeTriggers) {
    state_->sync();
    return state_->castRay(origin, direction, maxDistance, {layerMask, includeTriggers, nullptr}, true);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                                   bool includeTriggers) {
    state_->sync();
    // A negative radius becomes 0, which leaves a probe at the centre point alone.
    btSphereShape sphere(std::max(radius, 0.0f));
    // The probe is never added to the world: contactTest checks it against the world's objects
    // during the call, so it and its sphere can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::toBt(center)));
    detail::OverlapCallback callback(probe, {layerMask, includeTriggers, nullptr});
    state_->dynamics.contactTest(&probe, callback);
    // The list is a member of the callback, so without the move it would be copied.
    return std::move(callback.colliders);
}

void PhysicsWorld::fixedStep(float dt) { state_->step(dt); }

} // namespace engine
