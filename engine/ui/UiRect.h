#pragma once
// Where a UI element sits in its parent's rectangle: anchors (fractions of the parent's size), a
// pivot (fraction of its own size), an offset of the pivot from the anchors and a size beyond the
// anchors' span, all in reference pixels with y up. The object's transform adds its local position
// (x, y) to that offset and scales the element about its pivot, which shakes and pulses use.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

class UiRect : public Component {
public:
    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(const glm::vec2& anchor) { anchorMin_ = anchor; }
    void setAnchorMax(const glm::vec2& anchor) { anchorMax_ = anchor; }
    void setAnchors(const glm::vec2& min, const glm::vec2& max);
    void setPivot(const glm::vec2& pivot) { pivot_ = pivot; }
    void setAnchoredPosition(const glm::vec2& position) { anchoredPosition_ = position; }
    void setSizeDelta(const glm::vec2& size) { sizeDelta_ = size; }

    // The element's own size before any scaling.
    glm::vec2 size() const;
    // The element on the reference canvas, after the parents' layout and every scale above it.
    Rect screenRect() const;
    // The canvas this element belongs to, if any.
    Canvas* canvas() const;

private:
    // How an element's local space (origin at its pivot, unscaled) lies on the canvas.
    struct Placement {
        Rect local;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };
    static Placement wholeCanvas();
    static Placement placementOf(const Transform* node);
    Placement placement() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

} // namespace engine
