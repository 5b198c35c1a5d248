#pragma once
// A joint like a knee or an elbow: it turns only about its axis, freely or, with limits on,
// between a lower and an upper angle in degrees.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    float minLimit() const { return min_; }
    float maxLimit() const { return max_; }
    void setLimits(float min, float max);
    void setUseLimits(bool use);

    AngularLimits angularLimits() const override;

private:
    bool useLimits_ = false;
    float min_ = 0.0f;
    float max_ = 0.0f;
};

} // namespace engine
