/*
 * Scrolling moves the content rectangle up by position_, a distance from the top kept between 0
 * and the content's excess height. Each late update reads the input, clamps the position again and
 * refreshes, which moves the content and then decides item by item what can be seen. Items are
 * shown or hidden whole, through a fading group this list adds to each.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kEdgeTolerance = 0.5f; // reference pixels: an item flush with an edge is in view

// The entire item must fit within the view, so one cut by an edge counts as outside.
bool inside(const Rect& item, const Rect& view) {
    return item.min.x >= view.min.x - kEdgeTolerance && item.max.x <= view.max.x + kEdgeTolerance &&
           item.min.y >= view.min.y - kEdgeTolerance && item.max.y <= view.max.y + kEdgeTolerance;
}
} // namespace

void ScrollList::setContent(UiRect* content) {
    content_ = content;
    if (!content) return;
    // With anchors and pivot on the top edge, an anchored y of 0 lines up both tops and a positive
    // y lifts the content.
    content->setAnchors({content->anchorMin().x, 1.0f}, {content->anchorMax().x, 1.0f});
    content->setPivot({content->pivot().x, 1.0f});
    refresh();
}

float ScrollList::maxPosition() const {
    const UiRect* view = getComponent<UiRect>();
    const UiRect* content = content_.get();
    // Content 900 high in a view of 300 can scroll 600; content shorter than the view gives 0, as
    // does a missing rectangle.
    return view && content ? std::max(0.0f, content->size().y - view->size().y) : 0.0f;
}

void ScrollList::scrollTo(float position) {
    position_ = std::clamp(position, 0.0f, maxPosition());
    refresh();
}

void ScrollList::lateUpdate() {
    readWheelAndKeys();
    scrollTo(position_); // the content may have grown or shrunk since
}

void ScrollList::readWheelAndKeys() {
    const Input& input = Engine::current().input();
    const UiRect* view = getComponent<UiRect>();
    if (!view) return;
    float distance = 0.0f;
    // A positive wheel delta moves back towards the top, and counts only with the pointer over the
    // view; the keys below work wherever it is.
    if (view->screenRect().contains(input.mousePosition())) distance -= input.mouseScrollDelta() * kLineStep;
    if (input.getKeyDown("Down")) distance += kLineStep;
    if (input.getKeyDown("Up")) distance -= kLineStep;
    if (input.getKeyDown("PageDown")) distance += view->size().y;
    if (input.getKeyDown("PageUp")) distance -= view->size().y;
    if (distance != 0.0f) scrollBy(distance);
}

void ScrollList::refresh() {
    UiRect* content = content_.get();
    const UiRect* view = getComponent<UiRect>();
    if (!content || !view) return;
    // The move has to come before the item rectangles are read, or visibility would be judged at
    // the old position.
    content->setAnchoredPosition({content->anchoredPosition().x, position_});
    const Rect shown = view->screenRect();
    for (Transform* child : content->transform().children()) {
        const UiRect* item = child->gameObject().getComponent<UiRect>();
        if (!item) continue;
        const bool visible = inside(item->screenRect(), shown);
        FadingGroup& clip = clipOf(child->gameObject());
        clip.setAlpha(visible ? 1.0f : 0.0f);
        clip.setInteractable(visible);
        // Hidden items also stop taking input, so they can't catch clicks outside the view.
        clip.setBlocksRaycasts(visible);
    }
}

FadingGroup& ScrollList::clipOf(GameObject& item) {
    // Dead handles go first, since the loop below dereferences each one left.
    std::erase_if(clips_, [](const Handle<FadingGroup>& clip) { return !clip; });
    for (const Handle<FadingGroup>& clip : clips_)
        if (&clip->gameObject() == &item) return *clip;
    FadingGroup& clip = item.addComponent<FadingGroup>();
    clips_.emplace_back(clip);
    return clip;
}

} // namespace engine
