#pragma once
// Applies a bike's tuning overrides from content to its riding set-up. Unknown or mistyped keys
// are content faults, so a typo cannot silently leave a default in place.
#include <nlohmann/json.hpp>

class BikeControl;
namespace engine {
class Rigidbody;
}

class BikeTuning {
public:
    static void apply(const nlohmann::json& tuning, BikeControl& bike, engine::Rigidbody& body);
};
