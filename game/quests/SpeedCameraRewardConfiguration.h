#pragma once
// A speed tier: passing the camera at `maxSpeed` or more pays `reward`.
#include <cstdint>

struct SpeedCameraRewardConfiguration {
    std::int32_t maxSpeed = 0;
    float reward = 0.0f;
};
