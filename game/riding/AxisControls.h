#pragma once
// The bike's inputs as the engine's input system has them: the axes "Horizontal" and "Vertical"
// (the steering, throttle and brake controls, eased; a game controller's stick and triggers) and
// the buttons of the hand brake ("Jump"), the boost and the gear changes, each pressed by the
// controls the player bound to it (ControlBindings).
#include "game/riding/BikeInputs.h"

namespace engine {
class Input;
}

class AxisControls {
public:
    static BikeInputs read(const engine::Input& input);
};
