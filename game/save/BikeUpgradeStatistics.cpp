/*
 * Converts a bike's upgraded values to and from JSON, each number falling back separately: with
 * speedStat missing, the other two are kept.
 */
#include "game/save/BikeUpgradeStatistics.h"

#include "game/save/JsonFields.h"

BikeUpgradeStatistics::BikeUpgradeStatistics(std::int32_t offroad, std::int32_t speed, std::int32_t handling)
    : offroadStat(offroad), speedStat(speed), handlingStat(handling) {}

nlohmann::ordered_json BikeUpgradeStatistics::ToJson() const {
    return {{"offroadStat", offroadStat}, {"speedStat", speedStat}, {"handlingStat", handlingStat}};
}

BikeUpgradeStatistics BikeUpgradeStatistics::FromJson(const nlohmann::ordered_json& object) {
    // A default record supplies the fallbacks, so a lost value reads as 0.
    const BikeUpgradeStatistics fresh;
    return {JsonFields::Int(object, "offroadStat", fresh.offroadStat),
            JsonFields::Int(object, "speedStat", fresh.speedStat),
            JsonFields::Int(object, "handlingStat", fresh.handlingStat)};
}
