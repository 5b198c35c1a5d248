#include "game/riding/AxisControls.h"

#include "engine/input/Input.h"
#include "game/input/ControlAction.h"

#include <algorithm>

BikeInputs AxisControls::read(const engine::Input& input) {
    // The input layer keeps its axes, buttons and keys by name only, so they are asked by name.
    float vertical = input.getAxis("Vertical");
    BikeInputs inputs;
    inputs.accelFwd = std::max(vertical, 0.0f);
    inputs.accelBack = std::min(vertical, 0.0f);
    inputs.steerAmount = input.getAxis("Horizontal");
    inputs.brake = input.getButton(InfoOf(ControlAction::handBrake).button);
    inputs.shift = input.getButton(InfoOf(ControlAction::boost).button);
    inputs.shiftUp = input.getButtonDown(InfoOf(ControlAction::shiftUp).button);
    inputs.shiftDown = input.getButtonDown(InfoOf(ControlAction::shiftDown).button);
    return inputs;
}
