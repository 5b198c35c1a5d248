#include "game/bike/BikeTuning.h"

#include "engine/core/ContentFile.h"
#include "engine/physics/Rigidbody.h"
#include "game/riding/BikeControl.h"

#include <map>
#include <string>

namespace {

float number(const std::string& key, const nlohmann::json& value) {
    if (!value.is_number()) throw engine::ContentError("bikes.json", "tuning." + key + " must be a number");
    return value.get<float>();
}

} // namespace

void BikeTuning::apply(const nlohmann::json& tuning, BikeControl& bike, engine::Rigidbody& body) {
    BikeSetting& s = bike.bikeSetting;
    WheelSetting& w = bike.bikeWheels.setting;
    const std::map<std::string, float*> numbers = {
        {"maxWheelie", &s.maxWheelie},       {"speedWheelie", &s.speedWheelie},
        {"slipBrake", &s.slipBrake},         {"springs", &s.springs},
        {"dampers", &s.dampers},             {"brakePower", &s.brakePower},
        {"maxSteerAngle", &s.maxSteerAngle}, {"maxTurn", &s.maxTurn},
        {"shiftDownRPM", &s.shiftDownRPM},   {"shiftUpRPM", &s.shiftUpRPM},
        {"idleRPM", &s.idleRPM},             {"stiffness", &s.stiffness},
        {"LimitBackwardSpeed", &s.LimitBackwardSpeed}, {"LimitForwardSpeed", &s.LimitForwardSpeed},
        {"angularDrag", &s.angularDrag},     {"Radius", &w.Radius},
        {"Weight", &w.Weight},               {"Distance", &w.Distance},
        {"forwardGrip", &bike.wheelGrip.forwardExtremumValue},
        {"sidewaysGrip", &bike.wheelGrip.sidewaysExtremumValue},
        {"extremumSlipOnDriftMode", &bike.extremumSlipOnDriftMode},
        {"extremumValueOnDriftMode", &bike.extremumValueOnDriftMode},
        {"driftStifnessOnDriftMode", &bike.driftStifnessOnDriftMode},
    };
    for (const auto& [key, value] : tuning.items()) {
        if (auto it = numbers.find(key); it != numbers.end()) {
            *it->second = number(key, value);
        } else if (key == "mass") {
            body.setMass(number(key, value));
        } else if (key == "gears") {
            if (!value.is_array() || value.size() < 2)
                throw engine::ContentError("bikes.json", "tuning.gears must list reverse and at least one gear");
            s.gears.clear();
            for (const auto& ratio : value) s.gears.push_back(number(key, ratio));
        } else if (key == "shiftCentre") {
            if (!value.is_array() || value.size() != 3)
                throw engine::ContentError("bikes.json", "tuning.shiftCentre must be [x, y, z]");
            s.shiftCentre = {number(key, value[0]), number(key, value[1]), number(key, value[2])};
        } else {
            throw engine::ContentError("bikes.json", "tuning." + key + " is not a tuning value");
        }
    }
}
