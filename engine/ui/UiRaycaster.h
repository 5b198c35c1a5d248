#pragma once
// Finds the UI elements under a point of the reference canvas, topmost first: what a click or a
// touch lands on. Only active graphics that take hits count, and a fading group that blocks hits
// hides its whole subtree.
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Selectable;

class UiRaycaster {
public:
    // Every graphic under `point`, topmost first (higher canvas sort order, then later in the
    // hierarchy).
    static std::vector<Graphic*> raycastAll(glm::vec2 point);
    // The control a press at `point` reaches: the topmost hit graphic's nearest button, toggle or
    // slider up the parent chain, if that control accepts input.
    static Selectable* selectableAt(glm::vec2 point);
};

} // namespace engine
