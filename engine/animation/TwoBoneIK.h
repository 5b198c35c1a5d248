#pragma once
// Analytic inverse kinematics for a chain of three bones (upper, middle, end), such as an arm
// from shoulder to hand: turns the upper and middle bones so the end lands on the target, exactly
// when it is within reach, and with the limb straight and pointing at it when it is not. The
// middle joint bends towards the hint (a world direction).
#include "engine/core/Transform.h"

namespace engine {

class TwoBoneIK {
public:
    static void solve(Transform& upper, Transform& middle, Transform& end, const glm::vec3& target,
                      const glm::vec3& bendHint);
};

} // namespace engine
