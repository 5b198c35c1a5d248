#pragma once
// How a motorcycle takes its inputs. Every source reaches the ridden bike in either mode (see
// BikeInputs); the mode sets how the handlebar follows the steering and whether a crashed rider
// still holds the controls.
#include <cstdint>

enum class ControlMode : std::int32_t {
    simple = 1, // as for the engine's eased axes: a quicker handlebar, let go in a crash
    touch = 2,  // as for the all-or-nothing on-screen buttons: a gentler handlebar, held in a crash
};
