/*
 * Maps sideways pull to steering from -1 to 1, measured from the neutralX that calibrate stores.
 */
#include "game/input/TiltSteering.h"

#include <algorithm>
#include <cmath>

float TiltSteering::steer(const glm::vec3& acceleration, const TiltSettings& settings) {
    const float tilt = acceleration.x - settings.neutralX;
    const float past = std::fabs(tilt) - settings.deadZone;
    if (past < 0.0f) return 0.0f;
    // With the default settings a pull of -0.15 lies 0.05 past the dead zone and steers -0.5.
    return std::copysign(std::min(past * settings.sensitivity / kFullLockSpan, 1.0f), tilt);
}

void TiltSteering::calibrate(const glm::vec3& acceleration, TiltSettings& settings) {
    settings.neutralX = std::clamp(acceleration.x, -1.0f, 1.0f);
}
