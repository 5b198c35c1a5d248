#pragma once
// Lines of even width drawn in a UI element's rectangle: each line a run of points given as
// fractions of the rectangle (0,0 its lower-left corner, 1,1 its upper-right), clipped to it, with
// round joints. Maps draw their roads and routes with it.
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class UiPolyline : public Graphic {
public:
    using Line = std::vector<glm::vec2>;

    float width = 6.0f; // reference pixels
    std::vector<Line> lines;

    // The parts of the segment from `a` to `b` inside the unit square, or false when none is.
    static bool clipToUnit(glm::vec2& a, glm::vec2& b);
};

} // namespace engine
