#pragma once
// What stands behind each Bullet collision object of a world, and which pairs of them may touch.
#include <btBulletDynamicsCommon.h>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::detail {

// Stored as the object's user index; the user pointer is the Rigidbody of a body and the Collider
// of the others. Every collider shape carries its Collider as the shape's user pointer.
enum class ObjectKind { Body = 1, Static = 2, Trigger = 3 };

// Broadphase groups: static and kinematic objects never pair with each other, static triggers
// only notice moving things.
enum Group : int {
    kDynamicGroup = 1 << 0,
    kKinematicGroup = 1 << 1,
    kStaticGroup = 1 << 2,
    kStaticTriggerGroup = 1 << 3,
    kBodyTriggerGroup = 1 << 4,
};
constexpr int kAllGroups = kDynamicGroup | kKinematicGroup | kStaticGroup | kStaticTriggerGroup | kBodyTriggerGroup;
constexpr int kDynamicMask = kAllGroups;
constexpr int kKinematicMask = kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
constexpr int kStaticMask = kDynamicGroup | kBodyTriggerGroup;
constexpr int kStaticTriggerMask = kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
constexpr int kBodyTriggerMask = kAllGroups;

ObjectKind kindOf(const btCollisionObject& object);
bool isTriggerObject(const btCollisionObject& object);
// The collider behind a hit; a body's child is picked by the child index Bullet reports.
Collider* colliderOf(const btCollisionObject& object, int childIndex);
// The rigid body an object moves with, if any.
const Rigidbody* ownerBody(const btCollisionObject& object);

// Group and mask test plus: nothing collides with its own body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

} // namespace engine::detail
