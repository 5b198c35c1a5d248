#pragma once
// A free-coin checkpoint in the world whose reward has been taken.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

struct AddRewardCheckpointsSaves {
    std::int32_t index;
    bool rewarded;

    AddRewardCheckpointsSaves() : AddRewardCheckpointsSaves(0, false) {}
    AddRewardCheckpointsSaves(std::int32_t checkpointIndex, bool isRewarded);

    bool operator==(const AddRewardCheckpointsSaves&) const = default;

    nlohmann::ordered_json ToJson() const;
    static AddRewardCheckpointsSaves FromJson(const nlohmann::ordered_json& object);
};
