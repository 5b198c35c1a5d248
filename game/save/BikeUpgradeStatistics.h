#pragma once
// A bike's performance values after upgrades; all zero until its first upgrade, which tells the
// garage to use the bike's base values instead.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

struct BikeUpgradeStatistics {
    std::int32_t offroadStat;
    std::int32_t speedStat;
    std::int32_t handlingStat;

    BikeUpgradeStatistics() : BikeUpgradeStatistics(0, 0, 0) {}
    BikeUpgradeStatistics(std::int32_t offroad, std::int32_t speed, std::int32_t handling);

    bool operator==(const BikeUpgradeStatistics&) const = default;

    nlohmann::ordered_json ToJson() const;
    static BikeUpgradeStatistics FromJson(const nlohmann::ordered_json& object);
};
