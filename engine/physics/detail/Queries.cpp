/*
 * Decides what ray casts, sweeps and overlap tests may hit, and turns Bullet's results into
 * colliders and hits. Filtering has two stages: whole objects are refused in the broadphase, while
 * layers are checked once a result names its collider, because the children of one body may lie on
 * different layers. A ray cast needs castBoxes() after Bullet's rayTest, since plain boxes are
 * only collected during the test. Both routes end in RayCallback::addSingleResult, so they share
 * the filter and the closest fraction.
 */
#include "engine/physics/detail/Queries.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Objects.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

bool QueryFilter::accepts(const btCollisionObject& object) const {
    return &object != ignore && (includeTriggers || !isTriggerObject(object));
}

bool QueryFilter::accepts(const Collider& collider) const {
    int layer = collider.gameObject().layer();
    // The range is checked first because shifting a 32-bit mask by a negative amount or by 32 and
    // more is undefined. Layer 3 passes with mask 0x8, layer 2 does not.
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

RayCallback::RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter, bool collectAll)
    : from_(from), to_(to), filter_(filter), collectAll_(collectAll) {
    // Bullet's default ray test is coarse against large boxes.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter_.accepts(*object)) return false;
    // Only an object whose own shape is a box is set aside; a box inside a body's compound reports
    // the compound's type and stays with Bullet's test.
    if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    boxes_.push_back(object);
    return false;
}

void RayCallback::castBoxes() {
    for (const btCollisionObject* object : boxes_) {
        // Slab test in the box's own frame.
        const auto* box = static_cast<const btBoxShape*>(object->getCollisionShape());
        btVector3 half = box->getHalfExtentsWithMargin();
        btTransform toLocal = object->getWorldTransform().inverse();
        btVector3 from = toLocal * from_;
        btVector3 along = toLocal * to_ - from;
        btScalar enter = 0;
        btScalar leave = 1;
        int enterAxis = -1;
        bool missed = false;
        for (int axis = 0; axis < 3 && !missed; ++axis) {
            // A ray parallel to this pair of faces would divide by almost zero. It can only miss
            // by starting outside them, and otherwise this axis sets no limit.
            if (std::fabs(along[axis]) < btScalar(1e-12)) {
                missed = std::fabs(from[axis]) > half[axis];
                continue;
            }
            // Fractions of the ray at which it crosses the two faces. With half size 1 and a ray
            // from -3 to 3, they are 2/6 and 4/6, so it enters a third of the way along.
            btScalar t0 = (-half[axis] - from[axis]) / along[axis];
            btScalar t1 = (half[axis] - from[axis]) / along[axis];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) enter = t0, enterAxis = axis;
            leave = std::min(leave, t1);
            missed = enter > leave;
        }
        // A ray that starts inside the box does not hit it, as with Bullet's own test.
        if (missed || enterAxis < 0 || (!collectAll_ && enter >= m_closestHitFraction)) continue;
        btVector3 localNormal(0, 0, 0);
        // The face entered looks back against the ray: moving towards +x gives a normal of -x.
        localNormal[enterAxis] = along[enterAxis] > 0 ? -1 : 1;
        btCollisionWorld::LocalRayResult result(object, nullptr, object->getWorldTransform().getBasis() * localNormal,
                                                enter);
        addSingleResult(result, true);
    }
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    int childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = colliderOf(*result.m_collisionObject, childIndex);
    // Returning the fraction unchanged keeps a refused collider from hiding whatever lies behind
    // it.
    if (!collider || !filter_.accepts(*collider)) return m_closestHitFraction;

    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = toGlm(from_.lerp(to_, result.m_hitFraction));
    hit.normal = toGlm(normal.normalized());
    hit.distance = (to_ - from_).length() * result.m_hitFraction;
    hit.collider = collider;
    m_collisionObject = result.m_collisionObject;
    if (collectAll_) {
        hits.push_back(hit);
        // The fraction stays as it was, so hits farther along are still reported; they arrive
        // unsorted.
        return m_closestHitFraction;
    }
    // Shrinking the fraction lets later tests drop anything farther away, which is why one slot is
    // enough.
    hits.assign(1, hit);
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

SweepCallback::SweepCallback(const btCollisionObject& mover, const btVector3& from, const btVector3& to)
    : ClosestConvexResultCallback(from, to), mover_(mover) {}

bool SweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // This replaces Bullet's group and mask test, so the kind alone decides: bodies and triggers
    // never stop the sweep.
    return object != &mover_ && kindOf(*object) == ObjectKind::Static;
}

btScalar SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    // The sign of normal against motion tells approach from departure. Moving (3, -1, 0) over a
    // floor with normal (0, 1, 0) gives -1 and counts; moving (3, 0, 0) gives 0 and is skipped.
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Rolling along the ground, or leaving a wall, is no hit.
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

OverlapCallback::OverlapCallback(const btCollisionObject& probe, const QueryFilter& filter)
    : probe_(probe), filter_(filter) {}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &probe_ && filter_.accepts(*object);
}

btScalar OverlapCallback::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int, int index0,
                                          const btCollisionObjectWrapper* wrap1, int, int index1) {
    // The probe may arrive on either side, so the other wrapper and its index must be picked
    // together.
    bool probeFirst = wrap0->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
    // A body's child arrives with its own shape; a triangle of a mesh does not carry one.
    auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
    if (!collider) collider = colliderOf(*other->getCollisionObject(), probeFirst ? index1 : index0);
    // One collider can report several contact points, so it is listed only once.
    if (collider && filter_.accepts(*collider) &&
        std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
        colliders.push_back(collider);
    return 0;
}

} // namespace engine::detail
