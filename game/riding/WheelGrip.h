#pragma once
// The peak grip of a bike's tyres, handed to its wheel physics when the wheels are made: the
// riding code shapes the rest of both friction curves itself.
struct WheelGrip {
    float forwardExtremumValue = 1.0f;
    float sidewaysExtremumValue = 1.0f;
};
