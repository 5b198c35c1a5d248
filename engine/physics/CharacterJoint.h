#pragma once
// A joint like a hip or a shoulder: it twists about its axis between a low and a high limit and
// swings about the swing axis and about the axis across both within symmetric limits. Degrees;
// the first swing stays below 90.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    const glm::vec3& swingAxis() const { return swingAxis_; }
    void setSwingAxis(const glm::vec3& axis);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void setTwistLimits(float low, float high);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void setSwingLimits(float swing1, float swing2);

    glm::vec3 secondaryAxis() const override { return swingAxis_; }
    AngularLimits angularLimits() const override;

private:
    glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
};

} // namespace engine
