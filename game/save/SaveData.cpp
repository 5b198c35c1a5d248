/*
 * Converts the whole progress record to and from JSON, handing each list entry to its own record
 * type. Missing fields come from the caller's fallback, not always from an empty record.
 */
#include "game/save/SaveData.h"

#include "game/save/JsonFields.h"

SaveData::SaveData(std::int32_t dollars, std::int32_t gold) : currency_dollars(dollars), currency_gold(gold) {}

nlohmann::ordered_json SaveData::ToJson() const {
    return {{"currency_dollars", currency_dollars},
            {"currency_gold", currency_gold},
            {"bikeSaves", JsonFields::ListToJson(bikeSaves)},
            {"questSaves", JsonFields::ListToJson(questSaves)},
            {"rewardCheckpointsSaves", JsonFields::ListToJson(rewardCheckpointsSaves)}};
}

SaveData SaveData::FromJson(const nlohmann::ordered_json& object, const SaveData& fallback) {
    SaveData saves(JsonFields::Int(object, "currency_dollars", fallback.currency_dollars),
                   JsonFields::Int(object, "currency_gold", fallback.currency_gold));
    // The fallback list replaces only a missing or non-array value: "bikeSaves": [] stays empty,
    // and entries that are not objects are dropped without it.
    saves.bikeSaves = JsonFields::List(object, "bikeSaves", fallback.bikeSaves);
    saves.questSaves = JsonFields::List(object, "questSaves", fallback.questSaves);
    saves.rewardCheckpointsSaves = JsonFields::List(object, "rewardCheckpointsSaves", fallback.rewardCheckpointsSaves);
    return saves;
}
