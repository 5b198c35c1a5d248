#pragma once
// Holds this object's rigid body to a connected one at an anchor, with the turn between them
// limited about the joint's axes. The limits count from how the two stood when the joint was
// enabled (or last reconfigured), so a figure built in its rest pose keeps that as the middle of
// its ranges. The joint simulates while both bodies are in the world and at least one of them is
// dynamic; it comes back by itself after a body is switched kinematic, disabled or re-parented.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Rigidbody;

namespace detail {
struct JointState;
}

class Joint : public Component {
public:
    // Degrees about the joint's axis, its secondary axis and the axis across both; an axis whose
    // lower limit is above its upper one turns freely, equal limits lock it.
    struct AngularLimits {
        glm::vec3 lower{0.0f};
        glm::vec3 upper{0.0f};
    };

    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);
    // The pivot, in this object's frame.
    const glm::vec3& anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& anchor);
    // The main axis, in this object's frame.
    const glm::vec3& axis() const { return axis_; }
    void setAxis(const glm::vec3& axis);
    // Whether the two joined bodies may still collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);
    // Being simulated now.
    bool isConnected() const;

    void onEnable() override;
    void onDisable() override;

    detail::JointState& state() const { return *state_; } // for the physics world
    // Across `axis()` in this object's frame; the second row of the limits turns about it.
    virtual glm::vec3 secondaryAxis() const;
    virtual AngularLimits angularLimits() const = 0;

protected:
    Joint();
    // Subclasses call this when a limit changed.
    void limitsChanged();
    // The relation between the bodies is taken again from how they stand now.
    void restChanged();

private:
    std::unique_ptr<detail::JointState> state_;
    Handle<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
};

} // namespace engine
