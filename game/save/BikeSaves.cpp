/*
 * Converts a stored bike to and from JSON, nesting its upgraded values as a record of their own.
 * Each field is read separately against a default bike, so one bad field leaves the others intact.
 */
#include "game/save/BikeSaves.h"

#include "game/save/JsonFields.h"

BikeSaves::BikeSaves(std::int32_t bikeIndex, bool isPurchased, bool isSelected)
    : index(bikeIndex), purchased(isPurchased), selected(isSelected) {}

nlohmann::ordered_json BikeSaves::ToJson() const {
    return {{"index", index},         {"purchased", purchased},
            {"selected", selected},   {"bikeStats", bikeStats.ToJson()},
            {"colorBody", colorBody}, {"colorWheels", colorWheels}};
}

BikeSaves BikeSaves::FromJson(const nlohmann::ordered_json& object) {
    const BikeSaves fresh;
    BikeSaves bike(JsonFields::Int(object, "index", fresh.index),
                   JsonFields::Bool(object, "purchased", fresh.purchased),
                   JsonFields::Bool(object, "selected", fresh.selected));
    // Only a missing or non-object value gives the default statistics; an object with one bad
    // number loses just that number.
    bike.bikeStats = JsonFields::Object(object, "bikeStats", fresh.bikeStats);
    bike.colorBody = JsonFields::String(object, "colorBody", fresh.colorBody);
    bike.colorWheels = JsonFields::String(object, "colorWheels", fresh.colorWheels);
    return bike;
}
