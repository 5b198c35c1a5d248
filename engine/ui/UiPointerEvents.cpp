/*
 * Gates presses on an element: a Selectable on the same object can veto them, and having none
 * counts as consent.
 */
#include "engine/ui/UiPointerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

bool UiPointerEvents::acceptsInput() const {
    if (!isActiveAndEnabled() || !FadingGroup::interactableAt(gameObject())) return false;
    const Selectable* widget = getComponent<Selectable>();
    return !widget || widget->acceptsInput();
}

} // namespace engine
