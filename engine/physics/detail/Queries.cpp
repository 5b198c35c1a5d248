#include "engine/physics/detail/Queries.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Objects.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine::detail {

bool QueryFilter::accepts(const btCollisionObject& object) const {
    return &object != ignore && (includeTriggers || !isTriggerObject(object));
}

bool QueryFilter::accepts(const Collider& collider) const {
    int layer = collider.gameObject().layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

RayCallback::RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter, bool collectAll)
    : from_(from), to_(to), filter_(filter), collectAll_(collectAll) {
    // Bullet's default ray test is coarse against large boxes.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    int childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = colliderOf(*result.m_collisionObject, childIndex);
    if (!collider || !filter_.accepts(*collider)) return m_closestHitFraction;

    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = toGlm(from_.lerp(to_, result.m_hitFraction));
    hit.normal = toGlm(normal.normalized());
    hit.distance = (to_ - from_).length() * result.m_hitFraction;
    hit.collider = collider;
    m_collisionObject = result.m_collisionObject;
    if (collectAll_) {
        hits.push_back(hit);
        return m_closestHitFraction;
    }
    hits.assign(1, hit);
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

OverlapCallback::OverlapCallback(const btCollisionObject& probe, const QueryFilter& filter)
    : probe_(probe), filter_(filter) {}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &probe_ && filter_.accepts(*object);
}

btScalar OverlapCallback::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int, int index0,
                                          const btCollisionObjectWrapper* wrap1, int, int index1) {
    bool probeFirst = wrap0->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
    // A body's child arrives with its own shape; a triangle of a mesh does not carry one.
    auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
    if (!collider) collider = colliderOf(*other->getCollisionObject(), probeFirst ? index1 : index0);
    if (collider && filter_.accepts(*collider) && std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
        colliders.push_back(collider);
    return 0;
}

} // namespace engine::detail
