#pragma once
// Circles the follow target of the virtual camera on its object at `radius` and `height`, turned
// about the vertical by the rig's "Mouse X" axis (`yawSpeed` degrees per unit) and eased there over
// `damping` seconds. It faces the target unless the camera has a look-at target of its own.
#include "engine/core/Component.h"

namespace engine {

class OrbitRig : public Component {
public:
    float radius = 5.0f;
    float height = 1.5f;
    float yawSpeed = 3.0f;
    float damping = 0.1f; // 0: follows the input at once

    float yaw() const { return yaw_; }
    // Places the camera at this heading at once, 0 behind the target (looking along +Z).
    void setYaw(float degrees);

    void update() override;

private:
    float yaw_ = 0.0f;
    float targetYaw_ = 0.0f;
    float yawVelocity_ = 0.0f;
};

} // namespace engine
