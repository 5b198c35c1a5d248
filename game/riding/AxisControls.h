#pragma once
// The bike's inputs as the engine's input system has them: the axes "Horizontal" and "Vertical"
// (A/D and W/S or the arrow keys, eased; a game controller's stick and triggers), the button
// "Jump" (Space, or the controller's A) as hand brake, the Shift keys as boost and Page Up / Page
// Down as gear changes.
#include "game/riding/BikeInputs.h"

namespace engine {
class Input;
}

class AxisControls {
public:
    static BikeInputs read(const engine::Input& input);
};
