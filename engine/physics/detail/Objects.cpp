/*
 * Turns a raw Bullet collision object back into the engine objects behind it: the user index says
 * which type the user pointer holds, so it is read before the pointer is cast. The pair filter
 * uses the same lookup to find the body on each side of a possible pair. Both values must
 * therefore be set before an object enters the broadphase.
 */
#include "engine/physics/detail/Objects.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

ObjectKind kindOf(const btCollisionObject& object) { return static_cast<ObjectKind>(object.getUserIndex()); }

bool isTriggerObject(const btCollisionObject& object) { return kindOf(object) == ObjectKind::Trigger; }

Collider* colliderOf(const btCollisionObject& object, int childIndex) {
    if (kindOf(object) != ObjectKind::Body) return static_cast<Collider*>(object.getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
    // Bullet loses the child index for a concave child; with a single child there is no doubt.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) {
        // With three children and index -1 the answer is null, so callers must check for it.
        if (compound->getNumChildShapes() != 1) return nullptr;
        childIndex = 0;
    }
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

const Rigidbody* ownerBody(const btCollisionObject& object) {
    if (kindOf(object) == ObjectKind::Body) return static_cast<const Rigidbody*>(object.getUserPointer());
    return static_cast<const Collider*>(object.getUserPointer())->attachedRigidbody();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
    if (!(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) return false;
    const Rigidbody* body0 = ownerBody(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Rigidbody* body1 = ownerBody(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Two objects without a body pass here, as two nulls do not count as a shared body.
    return !body0 || body0 != body1;
}

} // namespace engine::detail
