#pragma once
// A jump gate beyond a ramp: a bike passing it in the air is measured until it lands, and the
// height it gained pays the level's jump tiers it reaches.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>

class BikeControl;

class JumpX : public engine::Component {
public:
    std::int32_t questIndex = 0;
    float multiplayer = 10.0f; // jump score per metre of height gained
    float yOffset = 1.0f;
    float maxYposition = -90000.0f;
    float currentYPosition = 0.0f;
    float maxDistanceInAIR = 0.0f;
    engine::Handle<BikeControl> controller;
    bool startCalculating = false;

    void onTriggerEnter(engine::Collider& other) override;
    void fixedUpdate() override;
    void CloseEvent();
};
