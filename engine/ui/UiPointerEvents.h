#pragma once
// Press and release of a UI element by a pointer, for controls that act while held (the on-screen
// throttle, brake and steering): down when a press lands on the element or one of its children,
// up when that press ends, wherever the pointer is by then.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiPointerEvents : public Component {
public:
    UiEvent<>& onPointerDown() { return onPointerDown_; }
    UiEvent<>& onPointerUp() { return onPointerUp_; }

    // Active and enabled, the fading groups above allow interaction, and so does the widget on the
    // same object, if it has one.
    bool acceptsInput() const;

private:
    UiEvent<> onPointerDown_;
    UiEvent<> onPointerUp_;
};

} // namespace engine
