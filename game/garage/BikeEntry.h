#pragma once
// One bike of the catalogue as content describes it: its shared data record, base statistics,
// look and the tuning that makes it ride its own way.
#include "engine/core/Color.h"
#include "game/bike/BikeTuning.h"
#include "game/garage/BikeData.h"

#include <memory>
#include <string>

struct BikeEntry {
    std::string name;
    std::string style; // the model: street, dirt, police, cruiser, sport, tourer
    std::shared_ptr<BikeData> data;
    int baseSpeed = 0;
    int baseOffroad = 0;
    int baseHandling = 0;
    engine::Color bodyColor;
    engine::Color wheelColor;
    bool flashingLights = false;
    bool automaticGear = true;
    BikeTuning tuning; // overrides of the riding defaults
};
