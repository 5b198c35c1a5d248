#include "engine/physics/CharacterJoint.h"

#include <algorithm>

namespace engine {

namespace {
// The second axis of the limits may not reach a quarter turn (the angles fold over there).
constexpr float kMaxSwing1 = 85.0f;
} // namespace

void CharacterJoint::setSwingAxis(const glm::vec3& axis) {
    swingAxis_ = axis;
    restChanged();
}

void CharacterJoint::setTwistLimits(float low, float high) {
    lowTwist_ = low;
    highTwist_ = high;
    limitsChanged();
}

void CharacterJoint::setSwingLimits(float swing1, float swing2) {
    swing1_ = std::clamp(swing1, 0.0f, kMaxSwing1);
    swing2_ = std::max(swing2, 0.0f);
    limitsChanged();
}

Joint::AngularLimits CharacterJoint::angularLimits() const {
    return {{lowTwist_, -swing1_, -swing2_}, {highTwist_, swing1_, swing2_}};
}

} // namespace engine
