/*
 * Works out an element's place by recursing up through its parents on each query. Nothing is
 * cached, so a change to an element or its ancestors shows in the next call. placement() lays the
 * element out in its parent's unscaled space, and screenRect() maps the result onto the canvas.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::setAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

glm::vec2 UiRect::size() const { return placement().local.size(); }

Rect UiRect::screenRect() const {
    const Placement p = placement();
    const glm::vec2 a = p.offset + p.scale * p.local.min;
    const glm::vec2 b = p.offset + p.scale * p.local.max;
    // A negative scale mirrors the element; the rectangle keeps min below max.
    return {glm::min(a, b), glm::max(a, b)};
}

Canvas* UiRect::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

UiRect::Placement UiRect::wholeCanvas() { return {Canvas::screenRect(), glm::vec2(1.0f), glm::vec2(0.0f)}; }

UiRect::Placement UiRect::placementOf(const Transform* node) {
    // A canvas spans the reference canvas; an object without a rectangle passes its parent's on.
    if (!node) return wholeCanvas();
    const GameObject& object = node->gameObject();
    if (object.getComponent<Canvas>()) return wholeCanvas();
    if (const UiRect* rect = object.getComponent<UiRect>()) return rect->placement();
    return placementOf(node->parent());
}

UiRect::Placement UiRect::placement() const {
    if (gameObject().getComponent<Canvas>()) return wholeCanvas();
    const Placement parent = placementOf(transform().parent());
    const glm::vec2 parentSize = parent.local.size();
    // With a parent spanning -400 to 400 in x and the default anchors, low and high both come to
    // 0, so sizeDelta alone gives the width of 100; the centred pivot lies at 0 and local runs
    // from -50 to 50.
    const glm::vec2 low = parent.local.min + anchorMin_ * parentSize;
    const glm::vec2 high = parent.local.min + anchorMax_ * parentSize;
    const glm::vec2 size = high - low + sizeDelta_;
    const glm::vec2 pivotInParent =
        low + (high - low) * pivot_ + anchoredPosition_ + glm::vec2(transform().localPosition());

    Placement own;
    own.local = {-pivot_ * size, (1.0f - pivot_) * size};
    own.scale = parent.scale * glm::vec2(transform().localScale());
    // Uses the parent's scale, not the element's own, so scaling an element leaves its pivot where
    // it is.
    own.offset = parent.offset + parent.scale * pivotInParent;
    return own;
}

} // namespace engine
