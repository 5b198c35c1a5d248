#pragma once
// Something a canvas draws: a colour whose alpha is its own opacity, and whether pointer hits may
// land on it. The drawing and the hit tests read the combined values below.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class UiRect;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    void setAlpha(float alpha);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    // The rectangle it fills, on the same object (nullptr when it has none).
    UiRect* rect() const;
    // Its own alpha times the fading groups above it.
    float drawnAlpha() const;
    // Active, a hit target, and no fading group above it lets hits pass through.
    bool receivesRaycasts() const;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace engine
