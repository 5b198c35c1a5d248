#pragma once
// Turns the device's acceleration into a steering value: the sideways pull measured from the
// calibrated neutral, nothing inside the dead zone, then rising to full lock over a tilt of
// kFullLockSpan / sensitivity.
#include "game/input/TiltSettings.h"

#include <glm/glm.hpp>

class TiltSteering {
public:
    // At sensitivity 1, full lock comes this far (in g) past the dead zone.
    static constexpr float kFullLockSpan = 0.1f;

    static float steer(const glm::vec3& acceleration, const TiltSettings& settings);
    // The attitude the phone is held in now becomes level.
    static void calibrate(const glm::vec3& acceleration, TiltSettings& settings);
};
