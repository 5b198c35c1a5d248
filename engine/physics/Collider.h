#pragma once
// The shape an object has for the physics world. Colliders on an object or below it join the
// nearest rigid body up the parent chain; with none above they are static ground. A trigger
// collider is a volume that reports what enters and leaves it and stops nothing.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderState;
struct Shape;
} // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The body this collider moves with (nullptr for static ones and before the first step).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as it is now; empty while there is no shape.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;

    detail::ColliderState& state() const { return *state_; } // for the physics world
    // The shape for the given world scale, in this collider's frame; nullptr when incomplete.
    virtual std::unique_ptr<detail::Shape> makeShape(const glm::vec3& scale) const = 0;

protected:
    Collider();
    // Subclasses call this when a setter changed the shape.
    void shapeChanged();

private:
    std::unique_ptr<detail::ColliderState> state_;
    bool isTrigger_ = false;
};

} // namespace engine
