#pragma once
// A collider's Bullet shape with where it sits in the collider's frame and what it weighs in
// its body's mass.
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::detail {

struct Shape {
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity(); // from the collider's transform to the shape
    float volume = 0.0f;                             // shares out the body's mass among its colliders
    std::unique_ptr<btStridingMeshInterface> mesh;   // triangles a mesh shape points into
    std::unique_ptr<btTriangleInfoMap> seams;        // how a mesh's triangles meet, for contacts near their edges
};

} // namespace engine::detail
