/*
 * Converts a checkpoint entry to and from JSON; a field that is missing or of the wrong kind takes
 * the default entry's value, index 0 and not rewarded.
 */
#include "game/save/AddRewardCheckpointsSaves.h"

#include "game/save/JsonFields.h"

AddRewardCheckpointsSaves::AddRewardCheckpointsSaves(std::int32_t checkpointIndex, bool isRewarded)
    : index(checkpointIndex), rewarded(isRewarded) {}

nlohmann::ordered_json AddRewardCheckpointsSaves::ToJson() const { return {{"index", index}, {"rewarded", rewarded}}; }

AddRewardCheckpointsSaves AddRewardCheckpointsSaves::FromJson(const nlohmann::ordered_json& object) {
    const AddRewardCheckpointsSaves fresh;
    return {JsonFields::Int(object, "index", fresh.index), JsonFields::Bool(object, "rewarded", fresh.rewarded)};
}
