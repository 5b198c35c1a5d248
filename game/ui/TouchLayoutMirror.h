#pragma once
// The left-handed layout: the ride HUD's touch controls mirrored across the screen's middle, so
// the throttle and brakes sit under the left thumb and the steering under the right. Which
// elements move is written in the HUD's layout file ("leftHandedMirror"); each keeps its size and
// its distance from the edge it is anchored to.
#include "engine/ui/UiLayout.h"

#include <string>
#include <vector>

namespace engine {
class UiRect;
}

class TouchLayoutMirror {
public:
    static void mirror(engine::UiRect& rect);
    static void mirror(const engine::UiLayout& layout, const std::vector<std::string>& names);
};
