#pragma once
// The controls page of the garage's settings: every action with its key and controller button,
// rebinding (press a line, then a key or a controller button; a control another action held is
// swapped onto it and the notice says so), restoring the defaults, tilt calibration, dead zone and
// sensitivity, auto-throttle and the left-handed layout. Every change is stored at once and the
// input layer takes the new bindings at once.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOperations.h"
#include "game/input/ControlAction.h"
#include "game/input/ControlBindings.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

struct ControlSaves;

class ControlsMenu : public engine::Component {
public:
    struct Line {
        engine::Handle<engine::Text> label, key, pad;
    };
    std::array<Line, kControlActionCount> lines;
    engine::Handle<engine::Text> notice;
    engine::Handle<engine::Slider> deadZoneSlider, sensitivitySlider;
    engine::Handle<engine::Toggle> autoThrottleToggle, leftHandedToggle;

    // The page's operations, for its layout; `menu` finds the page when a control is pressed.
    static void AddOperations(engine::UiOperations& operations, std::function<ControlsMenu*()> menu);
    // Takes the page's widgets from its layout and listens to its sliders and toggles.
    void Bind(const engine::UiLayout& layout);

    void onEnable() override;
    void update() override;

    // Waits for the next key or controller button for `action`; `device` is the column pressed.
    void StartRebind(ControlAction action, ControlBindings::Device device);
    void RestoreDefaultControls();
    void CalibrateTilt();

    bool waitingForControl() const { return waiting_.has_value(); }

private:
    struct Waiting {
        ControlAction action;
        ControlBindings::Device device;
    };
    void Rebind(ControlAction action, ControlBindings::Device device, const std::string& control);
    void Change(const std::function<void(ControlSaves&)>& change);
    void Show(const ControlSaves& saves, std::optional<ControlAction> displaced = std::nullopt);
    void Say(const std::string& text);

    std::optional<Waiting> waiting_;
};
