#pragma once
// What the physics world keeps for one collider: its built shape, the body it joined or the
// Bullet object it has of its own (static ground or trigger ghost), and when it last moved.
#include "engine/physics/detail/Shape.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::detail {

struct WorldState;

struct ColliderState {
    explicit ColliderState(Collider& owner);

    // Builds the shape for the collider's current world scale if it has none; false when the
    // collider cannot make one (an empty mesh).
    bool ensureShape();
    glm::vec3 currentScale() const;
    // The object was scaled since the shape was built.
    bool scaleChanged() const;
    // The shape's pose in the world: the collider's transform, then the shape's offset.
    btTransform worldTransform() const;

    Collider& owner;
    std::uint32_t id;
    WorldState* world = nullptr; // while registered with a world
    bool pending = false;        // registered, finds its body at the next sync
    Rigidbody* body = nullptr;   // the body it moves with
    std::unique_ptr<Shape> shape;
    glm::vec3 shapeScale{1.0f};
    std::unique_ptr<btCollisionObject> object; // its own object, when not a body's child shape
    std::uint64_t seenVersion = 0;
};

} // namespace engine::detail
