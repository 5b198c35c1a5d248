/*
 * Registers itself as the source of the orbit camera's axis values. update() keeps track of which
 * touch, if any, drives the view, and the delegate turns that touch's movement, or a mouse drag
 * when there are no touches, into an axis value.
 */
#include "game/riding/LimitCameraRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/ui/UiRaycaster.h"
#include "game/core/Tags.h"

#include <algorithm>

void LimitCameraRotation::start() {
    // The lambda holds a handle, not a bare pointer, so a call after this component is gone yields
    // 0.
    engine::ServiceRegistry::current().rigAxes().setProvider(
        [self = engine::Handle<LimitCameraRotation>(this)](const std::string& axis) {
            return self ? self->HandleAxisInputDelegate(axis) : 0.0f;
        });
    cameraFingerID = -1;
    canSwipe = true;
}

void LimitCameraRotation::onDestroy() { engine::ServiceRegistry::current().rigAxes().setProvider(nullptr); }

void LimitCameraRotation::update() {
    const engine::Input& input = engine::Engine::current().input();
    if (input.touchCount() == 0) return;
    // The range test comes first so that a stale index never reaches touch().
    if (cameraFingerID >= input.touchCount() ||
        (cameraFingerID >= 0 && input.touch(cameraFingerID).phase == engine::TouchPhase::Ended))
        cameraFingerID = -1;
    for (const engine::Touch& touch : input.touches()) {
        // One finger at a time: once a touch is claimed, later ones cannot take over.
        if (cameraFingerID >= 0) break;
        if (touch.phase != engine::TouchPhase::Began) continue;
        cameraFingerID = FindCameraTouch();
        engine::Log::info("camera touch: " + std::to_string(cameraFingerID));
    }
}

// Returns a position in the current touch list, not a lasting finger id, or -1 if no touch lies
// over a camera area.
int LimitCameraRotation::FindCameraTouch() {
    const engine::Input& input = engine::Engine::current().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        results = engine::UiRaycaster::raycastAll(input.touch(i).position);
        if (std::any_of(results.begin(), results.end(),
                        [](engine::Graphic* hit) { return hit->gameObject().compareTag(Tags::CameraControl); }))
            return i;
    }
    return -1;
}

float LimitCameraRotation::HandleAxisInputDelegate(const std::string& axisName) {
    const engine::Input& input = engine::Engine::current().input();
    bool touching = input.touchCount() > 0;
    // Touches that miss the camera area give 0 here instead of falling through to the mouse.
    if (!canSwipe || (touching && cameraFingerID < 0)) return 0.0f;
    if (axisName != "Mouse X") {
        engine::Log::error("Input <" + axisName + "> not recognized.");
        return 0.0f;
    }
    if (touching) {
        // The list may have shrunk since update() last checked the index.
        if (cameraFingerID >= input.touchCount()) return 0.0f;
        // A higher sensitivity value turns the view less: a 25-unit drag at 10 gives 2.5.
        return input.touch(cameraFingerID).deltaPosition.x / TouchSensitivity_x;
    }
    return input.getMouseButton(0) ? input.getAxis("Mouse X") : 0.0f;
}

bool LimitCameraRotation::IsPointerOverUIObject() {
    results = engine::UiRaycaster::raycastAll(engine::Engine::current().input().mousePosition());
    return !results.empty();
}
