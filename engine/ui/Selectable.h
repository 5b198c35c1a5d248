#pragma once
// Base of the widgets a player operates (buttons, toggles, sliders): an interactable switch, which
// the fading groups above the widget can override, and whether the widget takes input now.
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // Its own switch and the fading groups above it allow interaction.
    bool isInteractable() const;
    // Interactable, and its object active and the widget enabled.
    bool acceptsInput() const { return isInteractable() && isActiveAndEnabled(); }

private:
    bool interactable_ = true;
};

} // namespace engine
