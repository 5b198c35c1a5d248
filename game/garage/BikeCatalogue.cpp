#include "game/garage/BikeCatalogue.h"

#include "engine/core/ContentFile.h"
#include "game/core/GameManager.h"

namespace {

constexpr const char* kFile = "bikes.json";

const nlohmann::json& field(const nlohmann::json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw engine::ContentError(kFile, where + "." + key + " is missing");
    return object[key];
}

int integer(const nlohmann::json& object, const char* key, const std::string& where) {
    const nlohmann::json& value = field(object, key, where);
    if (!value.is_number_integer()) throw engine::ContentError(kFile, where + "." + key + " must be a whole number");
    return value.get<int>();
}

float number(const nlohmann::json& object, const char* key, const std::string& where) {
    const nlohmann::json& value = field(object, key, where);
    if (!value.is_number()) throw engine::ContentError(kFile, where + "." + key + " must be a number");
    return value.get<float>();
}

std::string text(const nlohmann::json& object, const char* key, const std::string& where) {
    const nlohmann::json& value = field(object, key, where);
    if (!value.is_string()) throw engine::ContentError(kFile, where + "." + key + " must be text");
    return value.get<std::string>();
}

engine::Color colour(const nlohmann::json& object, const char* key, const std::string& where) {
    std::string hex = text(object, key, where);
    if (hex.size() != 7 || hex[0] != '#') throw engine::ContentError(kFile, where + "." + key + " must be #RRGGBB");
    return GameManager::ConvertHexToColor(hex);
}

BikeEntry readBike(const nlohmann::json& item, std::size_t position) {
    std::string where = "bikes[" + std::to_string(position) + "]";
    BikeEntry entry;
    entry.name = text(item, "name", where);
    entry.style = text(item, "style", where);
    entry.data = std::make_shared<BikeData>();
    entry.data->bikeIndex = integer(item, "index", where);
    if (entry.data->bikeIndex != static_cast<int>(position))
        throw engine::ContentError(kFile, where + ".index must be " + std::to_string(position) + ", its position");
    entry.data->price_dollars = integer(item, "price_dollars", where);
    entry.data->price_gold = integer(item, "price_gold", where);
    entry.data->maxSpeed = number(item, "maxSpeed", where);
    entry.data->handling = number(item, "handling", where);
    entry.data->offroad = number(item, "offroad", where);
    const nlohmann::json& base = field(item, "base", where);
    entry.baseSpeed = integer(base, "speed", where + ".base");
    entry.baseOffroad = integer(base, "offroad", where + ".base");
    entry.baseHandling = integer(base, "handling", where + ".base");
    entry.bodyColor = colour(item, "bodyColor", where);
    entry.wheelColor = colour(item, "wheelColor", where);
    entry.flashingLights = item.value("flashingLights", false);
    entry.automaticGear = item.value("automaticGear", true);
    if (item.contains("tuning")) {
        entry.tuning = item["tuning"];
        if (!entry.tuning.is_object()) throw engine::ContentError(kFile, where + ".tuning must be an object");
    }
    return entry;
}

std::vector<BikeEntry> load() {
    nlohmann::json document = engine::ContentFile::load(kFile);
    const nlohmann::json& list = field(document, "bikes", "file");
    if (!list.is_array() || list.empty()) throw engine::ContentError(kFile, "bikes must be a list of at least one bike");
    std::vector<BikeEntry> bikes;
    for (std::size_t i = 0; i < list.size(); ++i) bikes.push_back(readBike(list[i], i));
    return bikes;
}

} // namespace

const std::vector<BikeEntry>& BikeCatalogue::bikes() {
    static const std::vector<BikeEntry> catalogue = load();
    return catalogue;
}

const BikeEntry& BikeCatalogue::bike(int index) { return bikes().at(static_cast<std::size_t>(index)); }
