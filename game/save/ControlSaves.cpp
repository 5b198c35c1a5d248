/*
 * Converts the controls record to and from JSON. The bindings and the tilt settings are nested
 * objects, each read by its own converter, while the two switches are read in place. A damaged
 * part falls back to its default without touching the others.
 */
#include "game/save/ControlSaves.h"

#include "game/save/JsonFields.h"

#include <algorithm>

namespace {

// FloatNumber keeps a short decimal equal after reading: 0.8 in the text is written as 0.8 again,
// not as the widened float.
nlohmann::ordered_json TiltToJson(const TiltSettings& tilt) {
    return {{"neutralX", JsonFields::FloatNumber(tilt.neutralX)},
            {"deadZone", JsonFields::FloatNumber(tilt.deadZone)},
            {"sensitivity", JsonFields::FloatNumber(tilt.sensitivity)}};
}

TiltSettings TiltFromJson(const nlohmann::ordered_json& object) {
    const TiltSettings fresh;
    TiltSettings tilt;
    // Out of range reads as the nearest value the sliders can give, which does not read back whole.
    tilt.neutralX = std::clamp(JsonFields::Float(object, "neutralX", fresh.neutralX), -1.0f, 1.0f);
    tilt.deadZone = std::clamp(JsonFields::Float(object, "deadZone", fresh.deadZone), TiltSettings::kMinDeadZone,
                               TiltSettings::kMaxDeadZone);
    tilt.sensitivity = std::clamp(JsonFields::Float(object, "sensitivity", fresh.sensitivity),
                                  TiltSettings::kMinSensitivity, TiltSettings::kMaxSensitivity);
    return tilt;
}

} // namespace

nlohmann::ordered_json ControlSaves::ToJson() const {
    return {{"bindings", bindings.ToJson()},
            {"tilt", TiltToJson(tilt)},
            {"autoThrottle", autoThrottle},
            {"leftHanded", leftHanded}};
}

ControlSaves ControlSaves::FromJson(const nlohmann::ordered_json& object) {
    const ControlSaves fresh;
    ControlSaves saves;
    // Checking the kind first matters: a list or number here leaves the default bindings in place
    // and never reaches their reader.
    if (const auto bindings = object.find("bindings"); bindings != object.end() && bindings->is_object())
        saves.bindings = ControlBindings::FromJson(*bindings);
    if (const auto tilt = object.find("tilt"); tilt != object.end() && tilt->is_object())
        saves.tilt = TiltFromJson(*tilt);
    saves.autoThrottle = JsonFields::Bool(object, "autoThrottle", fresh.autoThrottle);
    saves.leftHanded = JsonFields::Bool(object, "leftHanded", fresh.leftHanded);
    return saves;
}
