#include "game/riding/AxisControls.h"

#include "engine/input/Input.h"

#include <algorithm>

BikeInputs AxisControls::read(const engine::Input& input) {
    // The input layer keeps its axes, buttons and keys by name only, so they are asked by name.
    float vertical = input.getAxis("Vertical");
    BikeInputs inputs;
    inputs.accelFwd = std::max(vertical, 0.0f);
    inputs.accelBack = std::min(vertical, 0.0f);
    inputs.steerAmount = input.getAxis("Horizontal");
    inputs.brake = input.getButton("Jump");
    inputs.shift = input.getKey("Left Shift") || input.getKey("Right Shift");
    inputs.shiftUp = input.getKeyDown("page up");
    inputs.shiftDown = input.getKeyDown("page down");
    return inputs;
}
