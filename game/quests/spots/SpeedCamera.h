#pragma once
// A speed camera across a road: the bike's speed as it leaves the camera pays the level's speed
// tiers it reaches; a slower pass pays the level's small bonus, or nothing below its minimum.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>

class BikeControl;

class SpeedCamera : public engine::Component {
public:
    std::int32_t questIndex = 0;
    float currentSpeed = 0.0f;
    engine::Handle<BikeControl> controller;

    void onTriggerExit(engine::Collider& other) override;
    void CloseEvent();
};
