/*
 * Reflects rectangles left to right by rewriting their horizontal anchors, pivot and offset,
 * leaving the vertical values as they were.
 */
#include "game/ui/TouchLayoutMirror.h"

#include "engine/ui/UiRect.h"

void TouchLayoutMirror::mirror(engine::UiRect& rect) {
    const glm::vec2 min = rect.anchorMin(), max = rect.anchorMax();
    // Anchors from 0.1 to 0.3 become 0.7 to 0.9: the old right edge gives the new left one, which
    // keeps min below max.
    rect.setAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
    rect.setPivot({1.0f - rect.pivot().x, rect.pivot().y});
    rect.setAnchoredPosition({-rect.anchoredPosition().x, rect.anchoredPosition().y});
}

void TouchLayoutMirror::mirror(const engine::UiLayout& layout, const std::vector<std::string>& names) {
    for (const std::string& name : names) mirror(*layout.object(name).getComponent<engine::UiRect>());
}
