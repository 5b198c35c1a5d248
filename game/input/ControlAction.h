#pragma once
// The things a rider can do with a key or a controller button. Each has the name it is stored
// under, the label the controls page shows, and the input button the game reads it by (the hand
// brake keeps the engine's "Jump", which scripts and the controller's A already press).
#include <array>
#include <cstddef>
#include <string_view>

enum class ControlAction {
    throttle,
    brake,
    steerLeft,
    steerRight,
    handBrake,
    boost,
    shiftUp,
    shiftDown,
    reset,
    pause,
    camera,
};

struct ControlActionInfo {
    ControlAction action;
    std::string_view storedName;
    std::string_view label;
    std::string_view button; // the input layer's button this action presses
    std::string_view defaultKey;
    std::string_view defaultPad;
};

inline constexpr std::array<ControlActionInfo, 11> kControlActions{{
    {ControlAction::throttle, "throttle", "THROTTLE", "Throttle", "W", "Pad RT"},
    {ControlAction::brake, "brake", "BRAKE", "Brake", "S", "Pad LT"},
    {ControlAction::steerLeft, "steerLeft", "STEER LEFT", "Steer Left", "A", "Pad Left"},
    {ControlAction::steerRight, "steerRight", "STEER RIGHT", "Steer Right", "D", "Pad Right"},
    {ControlAction::handBrake, "handBrake", "HAND BRAKE", "Jump", "Space", "Pad A"},
    {ControlAction::boost, "boost", "BOOST", "Boost", "Left Shift", "Pad B"},
    {ControlAction::shiftUp, "shiftUp", "SHIFT UP", "Shift Up", "PageUp", "Pad RB"},
    {ControlAction::shiftDown, "shiftDown", "SHIFT DOWN", "Shift Down", "PageDown", "Pad LB"},
    {ControlAction::reset, "reset", "RESET", "Reset", "G", "Pad Y"},
    {ControlAction::pause, "pause", "PAUSE", "Pause", "Escape", "Pad Start"},
    {ControlAction::camera, "camera", "CAMERA", "Camera", "C", "Pad Back"},
}};

inline constexpr std::size_t kControlActionCount = kControlActions.size();

inline const ControlActionInfo& InfoOf(ControlAction action) {
    return kControlActions[static_cast<std::size_t>(action)];
}
