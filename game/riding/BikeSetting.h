/*
 * Gathers the numbers and scene handles that shape how one bike pulls, brakes, steers and changes
 * gear. It is plain data that checks nothing, so values that belong together, such as shiftDownRPM
 * below shiftUpRPM, must be kept consistent where they are set.
 */
#pragma once
// Tuning of one motorcycle; every value may be overridden per bike in content.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/riding/HitGround.h"

#include <glm/glm.hpp>
#include <vector>

struct BikeSetting {
    bool showNormalGizmos = false;
    std::vector<HitGround> hitGround;
    engine::Handle<engine::Transform> bikerMan;
    std::vector<engine::Handle<engine::Transform>> cameraSwitchView;
    engine::Handle<engine::Transform> MainBody;
    engine::Handle<engine::Transform> bikeSteer;
    float maxWheelie = 40.0f;
    float speedWheelie = 30.0f;
    float slipBrake = 3.0f;
    float springs = 35000.0f;
    float dampers = 4000.0f;
    float bikePower = 120.0f;
    float shiftPower = 150.0f;
    float brakePower = 8000.0f;
    glm::vec3 shiftCentre{0.0f, -0.6f, 0.0f};
    float maxSteerAngle = 30.0f;
    float maxTurn = 1.5f;
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;
    bool automaticGear = true;
    // The index is the gear number: entry 0 is reverse, hence its negative ratio, and the defaults
    // give five forward gears from 9.0 down to 2.5.
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};
    float LimitBackwardSpeed = 60.0f;
    float LimitForwardSpeed = 220.0f;
    float angularDrag = 10.0f;
};
