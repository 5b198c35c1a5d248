/*
 * Combines the widget's own switch with the groups above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/FadingGroup.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable_ && FadingGroup::interactableAt(gameObject()); }

} // namespace engine
