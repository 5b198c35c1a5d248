#pragma once
// The settings record: quality, volume, speed unit, control scheme and every bike part's upgrades.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/save/BikeUpgradeSaves.h"

struct SettingsSaves {
    std::int32_t qualityLevel;
    float musicVolume;
    std::int32_t calculateMethod;
    std::int32_t controlMethod;
    std::vector<BikeUpgradeSaves> bikeUpgrades;
    // The render scale chosen with the slider or by the frame measurement; 0: the quality level's
    // own. Written only when set, so records from before it read and write as they were.
    float renderScale = 0.0f;

    SettingsSaves() : SettingsSaves(0, 0.0f, 0, 0) {}
    SettingsSaves(std::int32_t quality, float volume, std::int32_t speedUnit, std::int32_t controls);

    bool operator==(const SettingsSaves&) const = default;

    nlohmann::ordered_json ToJson() const;
    static SettingsSaves FromJson(const nlohmann::ordered_json& object);
};
