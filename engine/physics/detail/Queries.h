#pragma once
// Bullet callbacks for ray casts and sphere overlaps that filter by layer, skip triggers unless
// asked, and can skip one body (a wheel's own).
#include "engine/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::detail {

struct QueryFilter {
    std::uint32_t layerMask = 0xffffffffu;
    bool includeTriggers = false;
    const btCollisionObject* ignore = nullptr;

    bool accepts(const btCollisionObject& object) const;
    bool accepts(const Collider& collider) const;
};

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter, bool collectAll);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
    // Bullet's ray test misses large boxes now and then (its convex cast works to a precision
    // relative to the shape's size): plain boxes are set aside and hit exactly here instead.
    void castBoxes();

    std::vector<RaycastHit> hits; // the nearest only, unless collecting all

private:
    mutable std::vector<const btCollisionObject*> boxes_;
    btVector3 from_;
    btVector3 to_;
    QueryFilter filter_;
    bool collectAll_;
};

// The nearest static, solid object a ball sweeping from one point to another runs into, head on
// or at an angle: a surface it moves along or away from is no obstacle.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject& mover, const btVector3& from, const btVector3& to);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

private:
    const btCollisionObject& mover_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, const QueryFilter& filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                             const btCollisionObjectWrapper* wrap1, int partId1, int index1) override;

    std::vector<Collider*> colliders;

private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
};

} // namespace engine::detail
