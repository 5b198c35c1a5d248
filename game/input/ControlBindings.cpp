/*
 * Keeps one key and one controller button for each action in a table indexed by the action's enum
 * value, and turns that table into input-layer controls or into JSON and back. Both rebind and
 * FromJson look for clashes through holder. A change to the table does not reach the input layer
 * until applyTo is called.
 */
#include "game/input/ControlBindings.h"

#include "engine/input/Input.h"
#include "game/save/JsonFields.h"

#include <algorithm>

namespace {

bool sameControl(ControlBindings::Device device, const std::string& a, const std::string& b) {
    // Controller names must match exactly, while keys are compared in their normalised form, so
    // two spellings of one key count as the same control.
    if (device == ControlBindings::Device::controller) return a == b;
    return engine::Input::normalizeKey(a) == engine::Input::normalizeKey(b);
}

constexpr const char* kKey = "key";
constexpr const char* kPad = "pad";

} // namespace

ControlBindings::ControlBindings() {
    for (const ControlActionInfo& info : kControlActions)
        bindings_[static_cast<std::size_t>(info.action)] = {std::string(info.defaultKey), std::string(info.defaultPad)};
}

const std::string& ControlBindings::control(ControlAction action, Device device) const {
    const Binding& binding = of(action);
    return device == Device::keyboard ? binding.key : binding.pad;
}

std::string& ControlBindings::slot(ControlAction action, Device device) {
    Binding& binding = bindings_[static_cast<std::size_t>(action)];
    return device == Device::keyboard ? binding.key : binding.pad;
}

std::optional<ControlAction> ControlBindings::holder(Device device, const std::string& control,
                                                     std::optional<ControlAction> except) const {
    // An empty `except` equals no action, so the search then leaves none out.
    for (const ControlActionInfo& info : kControlActions)
        if (info.action != except && sameControl(device, this->control(info.action, device), control))
            return info.action;
    return std::nullopt;
}

std::optional<ControlBindings::Swap> ControlBindings::rebind(ControlAction action, Device device,
                                                             const std::string& control) {
    std::optional<Swap> swap;
    // The action itself is left out of the search, so binding it to the control it already has
    // displaces nobody and returns no swap.
    if (const std::optional<ControlAction> other = holder(device, control, action)) {
        // The other action must take the old control before the slot below is overwritten. Binding
        // throttle (W) to S, which brake holds, gives brake W, then throttle S, and returns brake
        // with W.
        slot(*other, device) = slot(action, device);
        swap = Swap{*other, slot(*other, device)};
    }
    slot(action, device) = control;
    return swap;
}

bool ControlBindings::isControllerButton(const std::string& name) {
    return std::ranges::find(engine::Input::kControllerButtons, name) != engine::Input::kControllerButtons.end();
}

void ControlBindings::applyTo(engine::Input& input) const {
    for (const ControlActionInfo& info : kControlActions)
        input.setButtonControls(std::string(info.button), {of(info.action).key, of(info.action).pad});
    // The axes are given the actions' button names, not their keys, so they follow whatever is
    // bound to those buttons.
    const auto button = [](ControlAction action) { return std::vector{std::string(InfoOf(action).button)}; };
    input.setAxisControls("Vertical", button(ControlAction::brake), button(ControlAction::throttle));
    input.setAxisControls("Horizontal", button(ControlAction::steerLeft), button(ControlAction::steerRight));
}

nlohmann::ordered_json ControlBindings::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Entries go by stored name and not by enum value, so reordering the actions does not change
    // what saved text means.
    for (const ControlActionInfo& info : kControlActions)
        object[std::string(info.storedName)] = {{kKey, of(info.action).key}, {kPad, of(info.action).pad}};
    return object;
}

ControlBindings ControlBindings::FromJson(const nlohmann::ordered_json& object) {
    ControlBindings bindings;
    const ControlBindings defaults;
    for (const ControlActionInfo& info : kControlActions) {
        const auto entry = object.find(std::string(info.storedName));
        if (entry == object.end() || !entry->is_object()) continue;
        const std::string key = JsonFields::String(*entry, kKey, "");
        const std::string pad = JsonFields::String(*entry, kPad, "");
        // A key only has to be non-empty to be taken, while a controller button must be one the
        // input layer knows. Each is judged separately, so one bad half does not cost the other.
        if (!key.empty()) bindings.slot(info.action, Device::keyboard) = key;
        if (isControllerButton(pad)) bindings.slot(info.action, Device::controller) = pad;
    }
    // A control that two actions hold (text edited by hand) gives both their defaults back, and
    // any the defaults then repeat with the others as well, until none is held twice.
    for (bool repeated = true; repeated;) {
        // Each further pass needs a slot that was just put back to its default. The defaults do
        // not clash among themselves and no slot leaves its default here, so the passes come to an
        // end.
        repeated = false;
        for (const Device device : {Device::keyboard, Device::controller})
            for (const ControlActionInfo& info : kControlActions) {
                const std::optional<ControlAction> other =
                    bindings.holder(device, bindings.control(info.action, device), info.action);
                if (!other || bindings.control(info.action, device) == defaults.control(info.action, device)) {
                    if (other) {
                        // This action already holds its default, so the other one gives way. With
                        // throttle W, brake W and steer left S, brake goes back to S; when brake's
                        // turn comes, steer left is found on S and goes back to A.
                        bindings.slot(*other, device) = defaults.control(*other, device);
                        repeated = true;
                    }
                    continue;
                }
                bindings.slot(info.action, device) = defaults.control(info.action, device);
                repeated = true;
            }
    }
    return bindings;
}
