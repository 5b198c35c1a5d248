#pragma once
// Gives the interface the shape of a window of `size` pixels for as long as it lives, as the
// window would, and the reference shape back afterwards.
#include "engine/render/ReferenceViewport.h"
#include "engine/ui/Canvas.h"

class ScreenShape {
public:
    explicit ScreenShape(glm::vec2 size) {
        engine::Canvas::setScreenRect(engine::ReferenceViewport::fit(size).windowInReference(size));
    }
    ~ScreenShape() { engine::Canvas::setScreenRect(engine::Canvas::referenceRect()); }
    ScreenShape(const ScreenShape&) = delete;
    ScreenShape& operator=(const ScreenShape&) = delete;
};
