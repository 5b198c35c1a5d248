#pragma once
// A pressable widget: a press calls its click listeners, unless it takes no input at the moment.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<>& onClick() { return onClick_; }
    // A press by the player (or a script): ignored while not interactable or not active.
    void click();

private:
    UiEvent<> onClick_;
};

} // namespace engine
