#pragma once
// Wheel geometry shared by both wheels of a motorcycle.
struct WheelSetting {
    float Radius = 0.3f;
    float Weight = 1000.0f;
    float Distance = 0.2f; // suspension travel either side of the axle's rest height
};
