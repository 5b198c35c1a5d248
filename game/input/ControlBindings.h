#pragma once
// Which key and which controller button does each rider action. Rebinding a control that another
// action holds swaps the two, so no control ever does two things; the game hands the bindings to
// the input layer, which then presses each action's button (ControlAction) for its controls.
#include "game/input/ControlAction.h"

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {
class Input;
}

class ControlBindings {
public:
    enum class Device { keyboard, controller };
    struct Binding {
        std::string key;
        std::string pad;
        bool operator==(const Binding&) const = default;
    };
    // What a rebind did: the action that had the control before, and now has the rebound
    // action's old one; nothing when the control was free.
    struct Swap {
        ControlAction displaced;
        std::string control; // what the displaced action holds now
    };

    ControlBindings(); // the defaults
    bool operator==(const ControlBindings&) const = default;

    const Binding& of(ControlAction action) const { return bindings_[static_cast<std::size_t>(action)]; }
    const std::string& control(ControlAction action, Device device) const;
    std::optional<Swap> rebind(ControlAction action, Device device, const std::string& control);
    // The action other than `except` that `control` is bound to on `device`.
    std::optional<ControlAction> holder(Device device, const std::string& control,
                                        std::optional<ControlAction> except = std::nullopt) const;
    // Whether the controller control is one the input layer knows.
    static bool isControllerButton(const std::string& name);

    // The input layer presses each action's button for its key and controller button; the
    // keyboard axes follow throttle and brake, steer left and right.
    void applyTo(engine::Input& input) const;

    nlohmann::ordered_json ToJson() const;
    // An entry that is missing, unreadable, names no controller button or repeats a control
    // keeps its default.
    static ControlBindings FromJson(const nlohmann::ordered_json& object);

private:
    std::string& slot(ControlAction action, Device device);
    std::array<Binding, kControlActionCount> bindings_;
};
