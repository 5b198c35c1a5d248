/*
 * Converts one upgrade entry to and from JSON, storing the part as its integer. Unreadable fields
 * take the member defaults, such as 5 for maxLvl.
 */
#include "game/save/BikeUpgradeSaves.h"

#include "game/save/JsonFields.h"

nlohmann::ordered_json BikeUpgradeSaves::ToJson() const {
    return {{"bikeIndex", bikeIndex},
            {"partType", static_cast<std::int32_t>(partType)},
            {"lvl", lvl},
            {"maxLvl", maxLvl},
            {"priceForUpdate", priceForUpdate}};
}

BikeUpgradeSaves BikeUpgradeSaves::FromJson(const nlohmann::ordered_json& object) {
    const BikeUpgradeSaves fresh;
    BikeUpgradeSaves upgrade;
    upgrade.bikeIndex = JsonFields::Int(object, "bikeIndex", fresh.bikeIndex);
    // The integer is cast without a range check, so a number that names no part is kept and
    // written back.
    upgrade.partType = JsonFields::EnumValue(object, "partType", fresh.partType);
    upgrade.lvl = JsonFields::Int(object, "lvl", fresh.lvl);
    upgrade.maxLvl = JsonFields::Int(object, "maxLvl", fresh.maxLvl);
    upgrade.priceForUpdate = JsonFields::Int(object, "priceForUpdate", fresh.priceForUpdate);
    return upgrade;
}
