#pragma once
// The controls record, stored under a key of its own: the key and controller button of every
// action, tilt steering's neutral attitude, dead zone and sensitivity, auto-throttle and the
// left-handed layout of the on-screen controls.
#include "game/input/ControlBindings.h"
#include "game/input/TiltSettings.h"

#include <nlohmann/json_fwd.hpp>

struct ControlSaves {
    ControlBindings bindings;
    TiltSettings tilt;
    bool autoThrottle = false;
    bool leftHanded = false;

    bool operator==(const ControlSaves&) const = default;

    nlohmann::ordered_json ToJson() const;
    static ControlSaves FromJson(const nlohmann::ordered_json& object);
};
