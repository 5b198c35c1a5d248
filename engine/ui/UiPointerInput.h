#pragma once
// Hands the mouse and the fingers to the UI each frame: presses and releases to pointer events,
// a click to the button or toggle when a press ends over the control it began on, drags to
// sliders, and to a scrolling list once a press on it has moved far enough to be no tap (then it
// clicks nothing). Every finger is followed on its own, so two can hold two controls at once; a
// touch also reaches a control smaller than the minimum touch target anywhere within that target
// around it.
// The mouse stands in for a finger only while no finger is down (touch screens report both).
#include "engine/core/Handle.h"
#include "engine/core/SceneService.h"

#include <glm/glm.hpp>
#include <map>

namespace engine {

class Graphic;
class Input;
class ScrollList;
class Selectable;
class UiPointerEvents;

class UiPointerInput : public SceneService {
public:
    static constexpr int kMousePointer = -1;        // fingers go by their own ids, 0 and up
    static constexpr float kMinTouchTarget = 48.0f; // reference pixels
    static constexpr float kDragThreshold = 20.0f;  // reference pixels a press moves before it scrolls

    explicit UiPointerInput(Scene&) {}

    void frameUpdate(float) override;

    // Whether the press of this pointer (a finger id, or kMousePointer) is going on and began on an
    // element tagged "CameraControl".
    bool beganOnCameraControl(int pointerId) const;

private:
    struct Target {
        Handle<Selectable> control;
        Handle<UiPointerEvents> events;
        Handle<ScrollList> list;
        bool cameraControl = false;
    };
    struct Pointer {
        Target target;
        bool touch = false;
        glm::vec2 pressedAt{0.0f};
        glm::vec2 lastAt{0.0f};
        bool scrolling = false;
    };

    static Target targetAt(glm::vec2 point, bool touch);
    static Graphic* smallTargetNear(glm::vec2 point);

    void readTouches(const Input& input);
    void readMouse(const Input& input);
    void press(int id, glm::vec2 point, bool touch);
    void drag(Pointer& pointer, glm::vec2 point);
    void release(int id, glm::vec2 point, bool cancelled = false);

    std::map<int, Pointer> pointers_;
};

} // namespace engine
