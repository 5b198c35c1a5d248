#pragma once
// Bound to a scene's exit button: back to the garage.
#include "engine/core/Component.h"

class ExitButton : public engine::Component {
public:
    void ChangeLevel();
};
