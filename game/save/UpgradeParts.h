#pragma once
// The upgradable parts of a bike, stored in the settings record as plain integers.
#include <cstdint>

enum class UpgradeParts : std::int32_t {
    ENGINE = 0,
    SUSPENSION = 1,
    TIRES = 2,
    TRANSMISSION = 3,
    TURBO = 4,
};
