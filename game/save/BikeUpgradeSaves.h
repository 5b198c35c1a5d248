/*
 * Holds one part's upgrade level and price; the member defaults serve both as a newly created
 * entry and as the fallback for unreadable fields.
 */
#pragma once
// The upgrade state of one part of one bike.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "game/save/UpgradeParts.h"

struct BikeUpgradeSaves {
    std::int32_t bikeIndex = 0;
    UpgradeParts partType = UpgradeParts::ENGINE;
    std::int32_t lvl = 0;
    std::int32_t maxLvl = 5;
    std::int32_t priceForUpdate = 2000;

    bool operator==(const BikeUpgradeSaves&) const = default;

    nlohmann::ordered_json ToJson() const;
    static BikeUpgradeSaves FromJson(const nlohmann::ordered_json& object);
};
