/*
 * Turns a bike's tuning object into a checked list of overrides and writes them onto a riding
 * set-up. read sorts each key into one of two routes: plain numbers are looked up in a static
 * table that holds their range and destination, while mass, gears and shiftCentre have members of
 * their own. apply then sets just what was given, so everything else keeps the value the bike
 * already had. It does not change the tuning, so one result can serve many bikes.
 */
#include "game/bike/BikeTuning.h"

#include "engine/physics/Rigidbody.h"
#include "game/riding/BikeControl.h"

// The target is a plain function pointer returning a reference to the field, so a row is constant
// data yet can be pointed at whichever bike apply is given.
struct BikeTuning::Number {
    const char* key;
    float min, max;
    float& (*target)(BikeControl&);
};

namespace {

// Kilograms of the bike's body, wide enough for a moped and a heavy tourer.
constexpr float kMinMass = 50.0f, kMaxMass = 2000.0f;
// Gear ratios, reverse (below zero) included.
constexpr float kMaxGearRatio = 50.0f;
// Metres the centre of mass may be shifted from the body's origin on each axis.
constexpr float kMaxShift = 2.0f;

} // namespace

// Matches the key exactly, capitals included: "Radius" is found, "radius" is not. The result
// points into a static table and so stays valid for as long as numbers_ may hold it; an unknown
// key gives null. A new plain number needs just a new row here.
const BikeTuning::Number* BikeTuning::find(const std::string& key) {
    // Rpm, km/h and degrees: the units of the riding set-up.
    static const Number kNumbers[] = {
        {"maxWheelie", 0.0f, 90.0f, [](BikeControl& b) -> float& { return b.bikeSetting.maxWheelie; }},
        {"speedWheelie", 0.0f, 400.0f, [](BikeControl& b) -> float& { return b.bikeSetting.speedWheelie; }},
        {"slipBrake", 0.0f, 50.0f, [](BikeControl& b) -> float& { return b.bikeSetting.slipBrake; }},
        {"springs", 0.0f, 500000.0f, [](BikeControl& b) -> float& { return b.bikeSetting.springs; }},
        {"dampers", 0.0f, 100000.0f, [](BikeControl& b) -> float& { return b.bikeSetting.dampers; }},
        {"brakePower", 0.0f, 100000.0f, [](BikeControl& b) -> float& { return b.bikeSetting.brakePower; }},
        {"maxSteerAngle", 0.0f, 60.0f, [](BikeControl& b) -> float& { return b.bikeSetting.maxSteerAngle; }},
        {"maxTurn", 0.0f, 10.0f, [](BikeControl& b) -> float& { return b.bikeSetting.maxTurn; }},
        {"shiftDownRPM", 0.0f, 20000.0f, [](BikeControl& b) -> float& { return b.bikeSetting.shiftDownRPM; }},
        {"shiftUpRPM", 0.0f, 20000.0f, [](BikeControl& b) -> float& { return b.bikeSetting.shiftUpRPM; }},
        {"idleRPM", 0.0f, 20000.0f, [](BikeControl& b) -> float& { return b.bikeSetting.idleRPM; }},
        {"stiffness", 0.0f, 30.0f, [](BikeControl& b) -> float& { return b.bikeSetting.stiffness; }},
        {"LimitBackwardSpeed", 0.0f, 500.0f, [](BikeControl& b) -> float& { return b.bikeSetting.LimitBackwardSpeed; }},
        {"LimitForwardSpeed", 0.0f, 500.0f, [](BikeControl& b) -> float& { return b.bikeSetting.LimitForwardSpeed; }},
        {"angularDrag", 0.0f, 100.0f, [](BikeControl& b) -> float& { return b.bikeSetting.angularDrag; }},
        {"Radius", 0.1f, 1.5f, [](BikeControl& b) -> float& { return b.bikeWheels.setting.Radius; }},
        {"Weight", 1.0f, 5000.0f, [](BikeControl& b) -> float& { return b.bikeWheels.setting.Weight; }},
        {"Distance", 0.01f, 1.0f, [](BikeControl& b) -> float& { return b.bikeWheels.setting.Distance; }},
        {"forwardGrip", 0.0f, 10.0f, [](BikeControl& b) -> float& { return b.wheelGrip.forwardExtremumValue; }},
        {"sidewaysGrip", 0.0f, 10.0f, [](BikeControl& b) -> float& { return b.wheelGrip.sidewaysExtremumValue; }},
        {"extremumSlipOnDriftMode", 0.0f, 10.0f, [](BikeControl& b) -> float& { return b.extremumSlipOnDriftMode; }},
        {"extremumValueOnDriftMode", 0.0f, 10.0f, [](BikeControl& b) -> float& { return b.extremumValueOnDriftMode; }},
        {"driftStifnessOnDriftMode", 0.0f, 10.0f, [](BikeControl& b) -> float& { return b.driftStifnessOnDriftMode; }},
    };
    for (const Number& number : kNumbers)
        if (key == number.key) return &number;
    return nullptr;
}

BikeTuning BikeTuning::read(const engine::ContentReader& tuning) {
    BikeTuning result;
    for (const std::string& key : tuning.keys()) {
        const engine::ContentReader field = tuning[key];
        if (key == "mass") {
            // Mass is kept apart from the table because it goes to the Rigidbody, not to a field
            // of BikeControl.
            result.mass_ = field.number(kMinMass, kMaxMass);
        } else if (key == "gears") {
            const std::vector<engine::ContentReader> ratios = field.items();
            if (ratios.size() < 2) field.fail("must list reverse and at least one gear");
            // The list is created before it is filled, so that gears_ holding a value means that
            // the key was present.
            result.gears_.emplace();
            for (const engine::ContentReader& ratio : ratios)
                result.gears_->push_back(ratio.number(-kMaxGearRatio, kMaxGearRatio));
        } else if (key == "shiftCentre") {
            result.shiftCentre_ = field.vec3(-kMaxShift, kMaxShift);
        } else {
            const Number* number = find(key);
            // The line after this dereferences number, so it relies on fail not returning.
            if (!number) field.fail("is not a tuning value");
            // The row is stored with the value so that apply needs no second lookup. For example,
            // maxWheelie at 45 passes its 0 to 90 range and is kept as that row paired with 45.
            result.numbers_.emplace_back(number, field.number(number->min, number->max));
        }
    }
    return result;
}

void BikeTuning::apply(const BikeTuning& tuning, BikeControl& bike, engine::Rigidbody& body) {
    for (const auto& [number, value] : tuning.numbers_) number->target(bike) = value;
    if (tuning.mass_) body.setMass(*tuning.mass_);
    // The given list replaces the whole set of gears; it is not merged with the default ratios.
    if (tuning.gears_) bike.bikeSetting.gears = *tuning.gears_;
    if (tuning.shiftCentre_) bike.bikeSetting.shiftCentre = *tuning.shiftCentre_;
}
