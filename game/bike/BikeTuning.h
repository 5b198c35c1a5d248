#pragma once
// A bike's tuning overrides from content: read and checked when the catalogue loads, applied to
// every riding set-up made for the bike. Unknown keys, mistyped values and values outside their
// physical range are content faults, so a typo cannot silently leave a default in place.
#include "engine/content/ContentReader.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class BikeControl;
namespace engine {
class Rigidbody;
}

class BikeTuning {
public:
    // The bike's "tuning" object; an absent one leaves every default.
    static BikeTuning read(const engine::ContentReader& tuning);
    static void apply(const BikeTuning& tuning, BikeControl& bike, engine::Rigidbody& body);

private:
    struct Number; // one tunable number: its key, its range and where it goes
    static const Number* find(const std::string& key);

    std::vector<std::pair<const Number*, float>> numbers_;
    std::optional<float> mass_;
    std::optional<std::vector<float>> gears_;
    std::optional<glm::vec3> shiftCentre_;
};
