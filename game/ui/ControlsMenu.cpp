/*
 * Shows the stored controls and edits them. No copy of the saves is held between calls: each edit
 * reads them from SaveSystem, changes that copy and stores it. A rebind spans several frames:
 * StartRebind() sets waiting_, update() polls the input until something is pressed, and Rebind()
 * stores the result, hands it to the input layer and redraws. Bind() fills the widget handles that
 * the drawing methods go through.
 */
#include "game/ui/ControlsMenu.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/input/TiltSteering.h"
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <sstream>

namespace {

const engine::Color kDisplaced{0.95f, 0.5f, 0.1f, 1.0f}; // the line a rebind took a control from
const engine::Color kWaiting{0.95f, 0.76f, 0.1f, 1.0f};

std::string upper(std::string_view text) {
    std::string shown(text);
    std::ranges::transform(shown, shown.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return shown;
}

// The controller's buttons without their prefix: "PAD A" reads as "A" in the controller column.
std::string shownControl(const std::string& control) {
    // Tested before upper-casing, since the match is case-sensitive. A name without the prefix,
    // such as a key's, is kept whole.
    const std::string_view prefix = engine::Input::kControllerPrefix;
    return upper(std::string_view(control).starts_with(prefix) ? control.substr(prefix.size()) : control);
}

std::optional<ControlAction> actionNamed(const std::string& name) {
    for (const ControlActionInfo& info : kControlActions)
        if (info.storedName == name) return info.action;
    return std::nullopt;
}

// The layout must put the caption first among the button's children, with a Text on it.
engine::Text& labelOf(const engine::UiLayout& layout, const std::string& button) {
    return *layout.object(button).transform().children().front()->gameObject().getComponent<engine::Text>();
}

} // namespace

void ControlsMenu::AddOperations(engine::UiOperations& operations, std::function<ControlsMenu*()> menu) {
    // Makes one handler per column. The page is looked up through menu() at each press, so it need
    // not exist yet when the operations are added. An unknown action name is logged and starts no
    // wait.
    const auto rebind = [menu](ControlBindings::Device device) {
        return [menu, device](const std::string& name) {
            if (const std::optional<ControlAction> action = actionNamed(name)) menu()->StartRebind(*action, device);
            else engine::Log::error("no control action is named '" + name + "'");
        };
    };
    operations.addWithArgument("RebindKey", rebind(ControlBindings::Device::keyboard))
        .addWithArgument("RebindPad", rebind(ControlBindings::Device::controller))
        .add("RestoreDefaultControls", [menu] { menu()->RestoreDefaultControls(); })
        .add("CalibrateTilt", [menu] { menu()->CalibrateTilt(); });
}

void ControlsMenu::Bind(const engine::UiLayout& layout) {
    for (const ControlActionInfo& info : kControlActions) {
        const std::string name(info.storedName);
        // The action's enum value is the index, so the values must run from 0 to
        // kControlActionCount - 1.
        Line& line = lines[static_cast<std::size_t>(info.action)];
        line.label = layout.get<engine::Text>(name + "Label");
        line.label->setText(std::string(info.label));
        line.key = labelOf(layout, "RebindKey:" + name);
        line.pad = labelOf(layout, "RebindPad:" + name);
    }
    notice = layout.get<engine::Text>("controlsNotice");
    deadZoneSlider = layout.get<engine::Slider>("tiltDeadZoneSlider");
    sensitivitySlider = layout.get<engine::Slider>("tiltSensitivitySlider");
    autoThrottleToggle = layout.get<engine::Toggle>("autoThrottleToggle");
    leftHandedToggle = layout.get<engine::Toggle>("leftHandedToggle");
    // The listeners below are added on each call and none is removed, so bind a page's widgets
    // once; a second call would store every change twice.
    engine::Handle<ControlsMenu> self(*this);
    deadZoneSlider->onValueChanged().addListener(
        [self](float value) { self->Change([value](ControlSaves& saves) { saves.tilt.deadZone = value; }); });
    sensitivitySlider->onValueChanged().addListener(
        [self](float value) { self->Change([value](ControlSaves& saves) { saves.tilt.sensitivity = value; }); });
    autoThrottleToggle->onValueChanged().addListener(
        [self](bool on) { self->Change([on](ControlSaves& saves) { saves.autoThrottle = on; }); });
    leftHandedToggle->onValueChanged().addListener(
        [self](bool on) { self->Change([on](ControlSaves& saves) { saves.leftHanded = on; }); });
}

void ControlsMenu::onEnable() {
    // Drops a wait left from the last time the page was open, or the next press would be taken as
    // a binding.
    waiting_.reset();
    Show(SaveSystem::CreateOrGetControlSaves());
    Say("PRESS A LINE, THEN A KEY\nOR A CONTROLLER BUTTON");
}

void ControlsMenu::update() {
    if (!waiting_) return;
    // Keys are looked at first: if a key and a controller button go down in the same frame, the
    // key is bound and the button ignored. Of several keys, the first in the list counts.
    const engine::Input& input = engine::Engine::current().input();
    // Whichever the player presses is bound, in its own column.
    if (!input.keysPressed().empty())
        Rebind(waiting_->action, ControlBindings::Device::keyboard, input.keysPressed().front());
    else if (const std::vector<std::string> buttons = input.controllerButtonsPressed(); !buttons.empty())
        Rebind(waiting_->action, ControlBindings::Device::controller, buttons.front());
}

void ControlsMenu::StartRebind(ControlAction action, ControlBindings::Device device) {
    const ControlSaves saves = SaveSystem::CreateOrGetControlSaves();
    // Redraws every line first, which clears the "..." of a line that was already waiting and the
    // colour of an earlier swap.
    Show(saves);
    // Replaces any earlier wait, so pressing a second line moves the wait there. The device only
    // picks the cell that shows "..."; update() binds by what is pressed.
    waiting_ = Waiting{action, device};
    const Line& line = lines[static_cast<std::size_t>(action)];
    if (engine::Text* shown = (device == ControlBindings::Device::keyboard ? line.key : line.pad).get()) {
        shown->setText("...");
        shown->setColor(kWaiting);
    }
    Say("PRESS A KEY OR A CONTROLLER\nBUTTON FOR " + std::string(InfoOf(action).label));
}

void ControlsMenu::Rebind(ControlAction action, ControlBindings::Device device, const std::string& control) {
    // Ends the wait first, so the next frame's presses are not bound as well.
    waiting_.reset();
    ControlSaves saves = SaveSystem::CreateOrGetControlSaves();
    // Changes only the local copy; the two calls below store it and make it take effect in play.
    // If A is on W and B on S, giving W to B puts A on S: displaced is A, control is S, and the
    // notice reads "W WAS A'S: A IS NOW ON S".
    const std::optional<ControlBindings::Swap> swap = saves.bindings.rebind(action, device, control);
    SaveSystem::SaveControlSaves(saves);
    saves.bindings.applyTo(engine::Engine::current().input());
    Show(saves, swap ? std::optional(swap->displaced) : std::nullopt);
    const std::string label(InfoOf(action).label);
    if (swap)
        Say(shownControl(control) + " WAS " + std::string(InfoOf(swap->displaced).label) + "'S:\n" +
            std::string(InfoOf(swap->displaced).label) + " IS NOW ON " + shownControl(swap->control));
    else Say(label + " IS NOW ON " + shownControl(control));
}

void ControlsMenu::RestoreDefaultControls() {
    waiting_.reset();
    ControlSaves saves = SaveSystem::CreateOrGetControlSaves();
    // Only the bindings are reset; tilt, auto-throttle and the left-handed layout stay as stored.
    saves.bindings = ControlBindings();
    SaveSystem::SaveControlSaves(saves);
    saves.bindings.applyTo(engine::Engine::current().input());
    Show(saves);
    Say("DEFAULT KEYS AND BUTTONS\nRESTORED");
}

void ControlsMenu::CalibrateTilt() {
    // Read once, so the notice shows the same reading that was calibrated.
    const glm::vec3 attitude = engine::Engine::current().input().acceleration();
    Change([&attitude](ControlSaves& saves) { TiltSteering::calibrate(attitude, saves.tilt); });
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << "THIS IS LEVEL NOW\n(SIDEWAYS " << attitude.x << " G)";
    Say(text.str());
}

void ControlsMenu::Change(const std::function<void(ControlSaves&)>& change) {
    // Starts from the stored saves, so the fields that the change does not touch keep their
    // values.
    ControlSaves saves = SaveSystem::CreateOrGetControlSaves();
    change(saves);
    SaveSystem::SaveControlSaves(saves);
}

void ControlsMenu::Show(const ControlSaves& saves, std::optional<ControlAction> displaced) {
    for (const ControlActionInfo& info : kControlActions) {
        const Line& line = lines[static_cast<std::size_t>(info.action)];
        // An empty displaced equals no action, so without a swap every line is white.
        const engine::Color color = info.action == displaced ? kDisplaced : engine::Color::white();
        for (auto [text, device] : {std::pair{line.key.get(), ControlBindings::Device::keyboard},
                                    std::pair{line.pad.get(), ControlBindings::Device::controller}}) {
            // Handles not yet filled are skipped, so the page can be shown before Bind().
            if (!text) continue;
            text->setText(shownControl(saves.bindings.control(info.action, device)));
            text->setColor(color);
        }
        if (engine::Text* label = line.label.get()) label->setColor(color);
    }
    // Set without notifying: the listeners from Bind() would otherwise write the values just read
    // back to the save.
    if (deadZoneSlider) deadZoneSlider->setValueWithoutNotify(saves.tilt.deadZone);
    if (sensitivitySlider) sensitivitySlider->setValueWithoutNotify(saves.tilt.sensitivity);
    if (autoThrottleToggle) autoThrottleToggle->setIsOnWithoutNotify(saves.autoThrottle);
    if (leftHandedToggle) leftHandedToggle->setIsOnWithoutNotify(saves.leftHanded);
}

void ControlsMenu::Say(const std::string& text) {
    if (engine::Text* shown = notice.get()) shown->setText(text);
}
