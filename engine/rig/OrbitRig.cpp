#include "engine/rig/OrbitRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"

#include <cmath>
#include <limits>

namespace engine {

void OrbitRig::setYaw(float degrees) {
    yaw_ = targetYaw_ = degrees;
    yawVelocity_ = 0.0f;
}

void OrbitRig::update() {
    VirtualCamera* camera = getComponent<VirtualCamera>();
    if (!camera) return;
    // The axis is already a per-frame amount (a drag's length this frame), so no time factor.
    targetYaw_ += ServiceRegistry::current().rigAxes().axis("Mouse X") * yawSpeed;
    if (damping > 0.0f) {
        // Unwrapped angles, so a fast spin keeps its direction instead of taking the short way.
        yaw_ = math::smoothDamp(yaw_, targetYaw_, yawVelocity_, damping, std::numeric_limits<float>::infinity(),
                                Engine::current().time().deltaTime());
    } else {
        setYaw(targetYaw_);
    }
    const float wholeTurns = std::floor(yaw_ / 360.0f) * 360.0f;
    yaw_ -= wholeTurns;
    targetYaw_ -= wholeTurns;

    const glm::vec3 offset = math::angleAxis(yaw_, math::kUp) * glm::vec3(0.0f, height, -radius);
    camera->followOffset = offset;
    if (!camera->lookAt) transform().setRotation(math::lookRotation(-offset));
    camera->updatePose();
}

} // namespace engine
