#pragma once
// A motorcycle's wheel objects and wheel geometry.
#include "game/riding/ConnectWheel.h"
#include "game/riding/WheelSetting.h"

struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
};
