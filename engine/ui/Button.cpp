/*
 * A press while input is not accepted is dropped, not queued.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (acceptsInput()) onClick_.invoke();
}

} // namespace engine
