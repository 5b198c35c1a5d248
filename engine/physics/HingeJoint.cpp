/*
 * Turns the hinge's settings into limits about the first axis; the other two get equal bounds of 0
 * and stay locked in both modes.
 */
#include "engine/physics/HingeJoint.h"

namespace engine {

void HingeJoint::setLimits(float min, float max) {
    min_ = min;
    max_ = max;
    useLimits_ = true;
    limitsChanged();
}

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    limitsChanged();
}

Joint::AngularLimits HingeJoint::angularLimits() const {
    // Lower above upper leaves the axis free.
    return useLimits_ ? AngularLimits{{min_, 0, 0}, {max_, 0, 0}} : AngularLimits{{1, 0, 0}, {-1, 0, 0}};
}

} // namespace engine
