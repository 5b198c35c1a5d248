#include "engine/ui/UiPolyline.h"

#include <utility>

namespace engine {

bool UiPolyline::clipToUnit(glm::vec2& a, glm::vec2& b) {
    // The segment as a + t (b - a): narrow t to where it lies inside on both axes.
    const glm::vec2 run = b - a;
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        if (run[axis] == 0.0f) {
            if (a[axis] < 0.0f || a[axis] > 1.0f) return false;
            continue;
        }
        float t0 = -a[axis] / run[axis], t1 = (1.0f - a[axis]) / run[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    const glm::vec2 start = a + run * enter;
    b = a + run * leave;
    a = start;
    return true;
}

} // namespace engine
