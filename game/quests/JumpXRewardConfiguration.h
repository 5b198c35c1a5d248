#pragma once
// A jump tier: a jump of at least `maxDistance` metres pays `reward`.
#include <cstdint>

struct JumpXRewardConfiguration {
    float maxDistance = 0.0f;
    std::int32_t reward = 0;
};
