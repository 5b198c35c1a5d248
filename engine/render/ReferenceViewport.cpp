/*
 * Fits the canvas by the tighter side and halves the leftover: a 1920 x 1200 window gives scale 1
 * and offset (0, 60).
 */
#include "engine/render/ReferenceViewport.h"

#include <algorithm>

namespace engine {

ReferenceViewport ReferenceViewport::fit(const glm::vec2& windowSize) {
    ReferenceViewport v;
    // The floor keeps toReference from dividing by zero in an empty window.
    v.scale = std::max(std::min(windowSize.x / kReferenceSize.x, windowSize.y / kReferenceSize.y), 1e-6f);
    v.offset = (windowSize - kReferenceSize * v.scale) * 0.5f;
    return v;
}

} // namespace engine
