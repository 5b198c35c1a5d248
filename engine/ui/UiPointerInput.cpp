/*
 * Turns each frame's touches and mouse state into presses, drags and releases, kept in one map by
 * pointer id. press() resolves what lies under the point and stores it; later drags and the
 * release act on that stored target, wherever the pointer has gone. Only the click looks again, as
 * the release must resolve to the same control.
 */
#include "engine/ui/UiPointerInput.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointerEvents.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine {

namespace {

constexpr int kPrimaryMouseButton = 0;

// The search ends at the first Selectable found: if that one refuses input the result is null, and
// no control higher up is tried.
Selectable* controlOf(const Graphic& graphic) {
    Selectable* control = graphic.gameObject().getComponentInParent<Selectable>();
    return control && control->acceptsInput() ? control : nullptr;
}

UiPointerEvents* eventsOf(const Graphic& graphic) {
    UiPointerEvents* events = graphic.gameObject().getComponentInParent<UiPointerEvents>();
    return events && events->acceptsInput() ? events : nullptr;
}

bool takesPresses(const Graphic* graphic) { return graphic && (controlOf(*graphic) || eventsOf(*graphic)); }

// The rectangle grown about its centre to at least the minimum touch target each way.
Rect touchTarget(const Rect& rect) {
    // A 20 by 60 rectangle becomes 48 by 60: the short side gains 14 at each end and the long one
    // is kept.
    const glm::vec2 half = glm::max(rect.size(), glm::vec2(UiPointerInput::kMinTouchTarget)) * 0.5f;
    return {rect.center() - half, rect.center() + half};
}

} // namespace

void UiPointerInput::frameUpdate(float) {
    const Input& input = Engine::current().input();
    readTouches(input);
    readMouse(input);
}

bool UiPointerInput::beganOnCameraControl(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.target.cameraControl;
}

void UiPointerInput::readTouches(const Input& input) {
    for (const Touch& touch : input.touches()) {
        const bool known = pointers_.count(touch.fingerId) > 0;
        if (touch.phase == TouchPhase::Began) {
            if (known) release(touch.fingerId, touch.position, true); // its end was never seen
            press(touch.fingerId, touch.position, true);
            continue;
        }
        if (!known) {
            // Ended unseen: a tap that began and ended within one frame. Moving unseen: it began
            // before we were listening, and is none of ours.
            if (touch.phase == TouchPhase::Ended) {
                // The pair delivers both the down and the up, and can still click because both
                // resolve the same point.
                press(touch.fingerId, touch.position, true);
                release(touch.fingerId, touch.position);
            }
            continue;
        }
        // The last position is applied before the release, so a slider ends where the finger
        // lifted and a final jump past the threshold still counts as scrolling, not as a click.
        drag(pointers_.at(touch.fingerId), touch.position);
        if (touch.phase == TouchPhase::Ended) release(touch.fingerId, touch.position);
    }
    // A finger that went without an end (the input was reset) lets go without a click.
    std::vector<int> vanished;
    // Ids are collected first because release() erases from pointers_, which would invalidate this
    // loop's iterator.
    for (const auto& [id, pointer] : pointers_) {
        const bool present = std::any_of(input.touches().begin(), input.touches().end(),
                                         [id = id](const Touch& t) { return t.fingerId == id; });
        if (pointer.touch && !present) vanished.push_back(id);
    }
    // The empty point is never resolved: a cancelled release returns before it looks for a target.
    for (int id : vanished) release(id, {}, true);
}

void UiPointerInput::readMouse(const Input& input) {
    const glm::vec2 point = input.mousePosition();
    // Touches only keep a mouse press from starting; one already going on is still dragged and
    // released below.
    if (input.getMouseButtonDown(kPrimaryMouseButton) && !pointers_.count(kMousePointer) && input.touchCount() == 0)
        press(kMousePointer, point, false);
    auto it = pointers_.find(kMousePointer);
    if (it == pointers_.end()) return;
    drag(it->second, point);
    if (!input.getMouseButton(kPrimaryMouseButton)) release(kMousePointer, point);
}

UiPointerInput::Target UiPointerInput::targetAt(glm::vec2 point, bool touch) {
    // The camera tag counts on any graphic under the point, even a covered one, while the control,
    // events and list come from a single graphic.
    const std::vector<Graphic*> hits = UiRaycaster::raycastAll(point);
    Target target;
    target.cameraControl = std::any_of(
        hits.begin(), hits.end(), [](const Graphic* hit) { return hit->gameObject().compareTag("CameraControl"); });
    Graphic* top = hits.empty() ? nullptr : hits.front();
    // A graphic that takes presses itself always wins over a small neighbour. With no neighbour in
    // reach the top graphic stays, so a press on a list's background can still scroll it.
    if (touch && !takesPresses(top))
        if (Graphic* near = smallTargetNear(point)) top = near;
    if (top) {
        target.control = controlOf(*top);
        target.events = eventsOf(*top);
        target.list = top->gameObject().getComponentInParent<ScrollList>();
    }
    return target;
}

// Picks the nearest centre among the enlarged targets holding the point. Two buttons 20 wide
// centred at x = 100 and x = 130 reach over 76 to 124 and 106 to 154; a touch at 112, level with
// both, goes to the first, 12 away against 18.
Graphic* UiPointerInput::smallTargetNear(glm::vec2 point) {
    Graphic* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (Graphic* graphic : findObjectsOfType<Graphic>()) {
        const UiRect* rect = graphic->rect();
        if (!rect || !graphic->enabled() || !graphic->receivesRaycasts() || !takesPresses(graphic)) continue;
        const Rect drawn = rect->screenRect();
        if (!touchTarget(drawn).contains(point)) continue;
        // Only a control that is not covered where it is drawn can be reached around it.
        const std::vector<Graphic*> atCentre = UiRaycaster::raycastAll(drawn.center());
        if (atCentre.empty() || atCentre.front() != graphic) continue;
        const float distance = glm::distance(point, drawn.center());
        if (distance < nearestDistance) {
            nearest = graphic;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void UiPointerInput::press(int id, glm::vec2 point, bool touch) {
    Pointer& pointer = pointers_[id] = {targetAt(point, touch), touch, point, point};
    if (UiPointerEvents* events = pointer.target.events.get()) events->onPointerDown().invoke();
    // Moves a slider to the pressed point at once; on a list the distance is still 0, so nothing
    // scrolls.
    drag(pointer, point);
}

void UiPointerInput::drag(Pointer& pointer, glm::vec2 point) {
    auto* slider = dynamic_cast<Slider*>(pointer.target.control.get());
    // A slider inside a list keeps the drag to itself, and the list stays still.
    if (!slider && pointer.target.list) {
        // Once set, scrolling stays set, so moving back does not restore the click. The list gets
        // only the latest step: pressed at y = 100, then at 90 and 78, it first moves at 78 (22
        // from the start), and by 12.
        if (glm::distance(point, pointer.pressedAt) >= kDragThreshold) pointer.scrolling = true;
        if (pointer.scrolling) pointer.target.list->drag(point - pointer.lastAt);
        pointer.lastAt = point;
        return;
    }
    if (!slider || !slider->acceptsInput()) return;
    const UiRect* rect = slider->getComponent<UiRect>();
    if (!rect) return;
    const Rect area = rect->screenRect();
    // On a slider spanning x = 200 to 300, a pointer at 250 gives 0.5 and one at 320 passes on
    // 1.2. A zero width is skipped, as it would divide by zero.
    if (area.width() > 0.0f) slider->setNormalizedValue((point.x - area.min.x) / area.width());
}

void UiPointerInput::release(int id, glm::vec2 point, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any callback runs, so a callback already finds this press ended.
    const Pointer pointer = it->second;
    pointers_.erase(it);
    // Every delivered down gets its up, even off the element, so a held control always lets go.
    if (UiPointerEvents* events = pointer.target.events.get()) events->onPointerUp().invoke();
    Selectable* control = pointer.target.control.get();
    if (cancelled || pointer.scrolling || !control || targetAt(point, pointer.touch).control.get() != control) return;
    if (auto* button = dynamic_cast<Button*>(control)) button->click();
    else if (auto* toggle = dynamic_cast<Toggle*>(control)) toggle->click();
}

} // namespace engine
