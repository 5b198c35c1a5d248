#pragma once
// Where the 1920 x 1080 reference canvas of the interface lies in a window of any size: scaled
// to fit and centred. Drawing and touches both go through it, so what is drawn is what is hit.
// Window pixels here have their origin at the bottom left, like reference pixels.
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

struct ReferenceViewport {
    static constexpr glm::vec2 kReferenceSize{1920.0f, 1080.0f};

    float scale = 1.0f;     // window pixels per reference pixel
    glm::vec2 offset{0.0f}; // window position of the canvas's lower-left corner

    static ReferenceViewport fit(const glm::vec2& windowSize);
    glm::vec2 toWindow(const glm::vec2& reference) const { return offset + reference * scale; }
    glm::vec2 toReference(const glm::vec2& window) const { return (window - offset) / scale; }
    // The whole window in reference pixels: the canvas with the room beside or above it.
    Rect windowInReference(const glm::vec2& windowSize) const {
        return {toReference({0.0f, 0.0f}), toReference(windowSize)};
    }
};

} // namespace engine
