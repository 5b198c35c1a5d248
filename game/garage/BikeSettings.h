#pragma once
// On every bike object: its catalogue record and base statistics, and the hand-over of its power
// to the physics when the bike begins.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/garage/BikeData.h"

#include <cstdint>
#include <memory>

class BikeControl;

class BikeSettings : public engine::Component {
public:
    std::shared_ptr<BikeData> bikeData;
    engine::Handle<BikeControl> bikeControl;
    std::int32_t speed = 0;
    std::int32_t offroad = 0;
    std::int32_t handling = 0;

    void start() override;
};
