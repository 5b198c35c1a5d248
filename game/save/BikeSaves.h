#pragma once
// The stored state of one bike: owned, ridden, upgraded values and paint.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/save/BikeUpgradeStatistics.h"

struct BikeSaves {
    static constexpr const char* DefaultColor = "#00FF82";

    std::int32_t index;
    bool purchased;
    bool selected;
    BikeUpgradeStatistics bikeStats;
    std::string colorBody = DefaultColor;
    std::string colorWheels = DefaultColor;

    // The default entry stands for a bike the saves know nothing about.
    BikeSaves() : BikeSaves(0, false, false) {}
    BikeSaves(std::int32_t bikeIndex, bool isPurchased, bool isSelected);

    bool operator==(const BikeSaves&) const = default;

    nlohmann::ordered_json ToJson() const;
    static BikeSaves FromJson(const nlohmann::ordered_json& object);
};
