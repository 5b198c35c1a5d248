/*
 * Converts the settings record to JSON and back under matching key names, with a default-built
 * record supplying the fallback for each field on the way in, so the two directions have to be
 * changed together.
 */
#include "game/save/SettingsSaves.h"

#include "game/save/JsonFields.h"

SettingsSaves::SettingsSaves(std::int32_t quality, float volume, std::int32_t speedUnit, std::int32_t controls)
    : qualityLevel(quality), musicVolume(volume), calculateMethod(speedUnit), controlMethod(controls) {}

nlohmann::ordered_json SettingsSaves::ToJson() const {
    nlohmann::ordered_json json{{"qualityLevel", qualityLevel},
                                {"musicVolume", JsonFields::FloatNumber(musicVolume)},
                                {"calculateMethod", calculateMethod},
                                {"controlMethod", controlMethod},
                                {"bikeUpgrades", JsonFields::ListToJson(bikeUpgrades)}};
    // At 0 the key is left out and FromJson falls back to the fresh record's 0, so an unset scale
    // survives the round trip; a scale of 0.75 is written and read back.
    if (renderScale > 0.0f) json["renderScale"] = JsonFields::FloatNumber(renderScale);
    return json;
}

SettingsSaves SettingsSaves::FromJson(const nlohmann::ordered_json& object) {
    const SettingsSaves fresh;
    SettingsSaves settings(JsonFields::Int(object, "qualityLevel", fresh.qualityLevel),
                           JsonFields::Float(object, "musicVolume", fresh.musicVolume),
                           JsonFields::Int(object, "calculateMethod", fresh.calculateMethod),
                           JsonFields::Int(object, "controlMethod", fresh.controlMethod));
    settings.bikeUpgrades = JsonFields::List(object, "bikeUpgrades", fresh.bikeUpgrades);
    settings.renderScale = JsonFields::Float(object, "renderScale", fresh.renderScale);
    return settings;
}
