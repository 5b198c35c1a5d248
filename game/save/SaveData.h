#pragma once
// The progress record: currencies, bikes, challenge progress and rewarded checkpoints.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/save/AddRewardCheckpointsSaves.h"
#include "game/save/BikeSaves.h"
#include "game/save/QuestSaves.h"

struct SaveData {
    std::int32_t currency_dollars;
    std::int32_t currency_gold;
    std::vector<BikeSaves> bikeSaves;
    std::vector<QuestSaves> questSaves;
    std::vector<AddRewardCheckpointsSaves> rewardCheckpointsSaves;

    SaveData() : SaveData(0, 0) {}
    SaveData(std::int32_t dollars, std::int32_t gold);

    bool operator==(const SaveData&) const = default;

    nlohmann::ordered_json ToJson() const;
    // Fields that are missing or unreadable in `object` keep their value from `fallback`.
    static SaveData FromJson(const nlohmann::ordered_json& object, const SaveData& fallback = SaveData());
};
