#pragma once
// Where a motorcycle's inputs come from.
#include <cstdint>

enum class ControlMode : std::int32_t {
    simple = 1, // the engine's input axes, buttons and keys
    touch = 2,  // values written by the on-screen controls
};
