// The controls page of the garage's settings, used as a player uses it: opened from the settings
// panel, a line pressed, then a key or a controller button; the bike in the next ride answers to
// the new control and no longer to the old one.
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/riding/BikeControl.h"
#include "game/ui/ControlsMenu.h"
#include "support/GarageFixture.h"

#include <algorithm>
#include <functional>

// Each test goes the whole way round: the page is driven through its buttons and queued input, the
// result is read back from the labels and the saves, and the rides load another scene afterwards.
// A binding that lived only in the page would therefore fail the speed checks.
class ControlsPage : public GarageFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The order follows the panels: the controls page is reached from the settings panel, so that
    // one has to be opened first.
    void openPage() {
        enterGarage();
        press("EnableDisableSettingsMenu");
        press("EnableDisableControlsMenu");
    }
    // Presses a line of the page, then `control` for a frame: a key, or a controller button.
    void rebind(const std::string& line, const std::string& control) {
        // The line is pressed before the control is queued, because the page has to be waiting for
        // a control when one arrives.
        press(line);
        // The name alone picks the queue: "Pad X" goes in as a controller button, "Up" as a key.
        const bool pad = engine::Input::isControllerButton(control);
        if (pad) engine->input().queueButton(control, true);
        else engine->input().queueKey(control, true);
        // Down and up need a frame between them, or both would land in the same update and the
        // press could be missed.
        runFrames(1, kFrame);
        if (pad) engine->input().queueButton(control, false);
        else engine->input().queueKey(control, false);
        // A second frame takes in the release, so the control is no longer held when the test goes
        // on.
        runFrames(1, kFrame);
    }
    std::string keyShown(const std::string& action) { return labelOf("RebindKey:" + action); }
    std::string padShown(const std::string& action) { return labelOf("RebindPad:" + action); }
    std::string labelOf(const std::string& button) {
        // The label is read from the button's first child, so a layout that puts another child
        // ahead of the text breaks every label check here.
        return named(button, true).transform().children().front()->gameObject().getComponent<engine::Text>()->text();
    }

    // The bike's speed after holding `hold` for two seconds on the test track.
    float speedHolding(const std::function<void(bool)>& hold) {
        // The track is loaded anew for each measurement, so a second call in the same test doesn't
        // inherit the speed of the first. The 30 frames give the bike half a second to settle
        // before the control goes down.
        load("TestTrack");
        runFrames(30, kFrame);
        hold(true);
        runFrames(120, kFrame);
        // Read while the control is still held: 120 frames of 1/60 s make the two seconds that
        // kRiding is meant for.
        const float speed = GameManager::Instance().currentBike->speed;
        // No frame runs after this in here, so the release is taken in by whatever frames the test
        // runs next.
        hold(false);
        return speed;
    }
    // The returned function keeps the bare pointer and this, so pass a string literal and call it
    // within the same test.
    std::function<void(bool)> key(const char* name) {
        return [this, name](bool down) { engine->input().queueKey(name, down); };
    }
    std::function<void(bool)> pad(const char* name) {
        return [this, name](bool down) { engine->input().queueButton(name, down); };
    }
    static constexpr float kRiding = 20.0f; // km/h after two seconds of throttle; standing reads 0
};

TEST_F(ControlsPage, OpensFromTheSettingsAndBackGoesBackToThem) {
    openPage();
    EXPECT_TRUE(shown("controlsPanel"));
    EXPECT_FALSE(shown("settingsPanel"));
    EXPECT_EQ(keyShown("throttle"), "W");
    EXPECT_EQ(padShown("throttle"), "RT");
    EXPECT_EQ(keyShown("camera"), "C");
    EXPECT_EQ(padShown("pause"), "START");
    // The same button name serves both steps back: the first press leads from the page to the
    // settings, the second from the settings to the main menu.
    press("ReturnToMainMenu");
    EXPECT_FALSE(shown("controlsPanel"));
    EXPECT_TRUE(shown("settingsPanel"));
    press("ReturnToMainMenu");
    EXPECT_FALSE(shown("settingsPanel"));
    EXPECT_EQ(UIManager::Instance().menuType, UIManager::MenuType::MAIN);
}

TEST_F(ControlsPage, AKeyReboundOnThePageRidesTheBikeAndTheOldKeyNoLonger) {
    openPage();
    rebind("RebindKey:throttle", "Up");
    // The label is upper case while the save keeps the input system's own spelling, "Up";
    // comparing one with the other would fail.
    EXPECT_EQ(keyShown("throttle"), "UP");
    EXPECT_EQ(textOf("controlsNotice"), "THROTTLE IS NOW ON UP");
    EXPECT_EQ(SaveSystem::CreateOrGetControlSaves().bindings.of(ControlAction::throttle).key, "Up");

    EXPECT_GT(speedHolding(key("Up")), kRiding);
    EXPECT_LT(speedHolding(key("W")), 1.0f);
}

TEST_F(ControlsPage, AControllerButtonReboundOnThePageRidesTheBike) {
    openPage();
    rebind("RebindPad:throttle", "Pad X");
    // The label drops the "Pad " prefix that the stored name keeps.
    EXPECT_EQ(padShown("throttle"), "X");
    EXPECT_EQ(SaveSystem::CreateOrGetControlSaves().bindings.of(ControlAction::throttle).pad, "Pad X");
    EXPECT_GT(speedHolding(pad("Pad X")), kRiding);
    EXPECT_GT(speedHolding(key("W")), kRiding); // the key column is untouched
}

TEST_F(ControlsPage, AControlAnotherActionHeldIsSwappedAndSaid) {
    openPage();
    rebind("RebindKey:throttle", "S"); // the brake's key
    EXPECT_EQ(keyShown("throttle"), "S");
    // Throttle held W and brake held S. Giving S to the throttle hands W to the brake, so neither
    // action is left without a key.
    EXPECT_EQ(keyShown("brake"), "W");
    EXPECT_EQ(textOf("controlsNotice"), "S WAS BRAKE'S:\nBRAKE IS NOW ON W");
    // Only the action that lost its key is tinted; the one the player chose stays white.
    EXPECT_NE(named("brakeLabel", true).getComponent<engine::Text>()->color(), engine::Color::white());
    EXPECT_EQ(named("throttleLabel", true).getComponent<engine::Text>()->color(), engine::Color::white());
    const ControlBindings stored = SaveSystem::CreateOrGetControlSaves().bindings;
    EXPECT_EQ(stored.of(ControlAction::brake).key, "W");
    EXPECT_GT(speedHolding(key("S")), kRiding);
}

TEST_F(ControlsPage, RestoringTheDefaultsUndoesEveryRebind) {
    openPage();
    rebind("RebindKey:throttle", "Up");
    rebind("RebindPad:boost", "Pad Y"); // the reset's button: swapped
    EXPECT_EQ(padShown("reset"), "B");
    press("RestoreDefaultControls");
    EXPECT_EQ(keyShown("throttle"), "W");
    EXPECT_EQ(padShown("boost"), "B");
    EXPECT_EQ(padShown("reset"), "Y");
    // Comparing the whole set with a default-built one also catches an action that the labels
    // above don't cover.
    EXPECT_EQ(SaveSystem::CreateOrGetControlSaves().bindings, ControlBindings());
    EXPECT_GT(speedHolding(key("W")), kRiding);
}

TEST_F(ControlsPage, TogglesAndSlidersAreStoredAsTheyChange) {
    openPage();
    // The widgets are set directly, with no frame run and the page left open, so the values must
    // be stored by the change itself and not on closing.
    named("autoThrottleToggle").getComponent<engine::Toggle>()->setIsOn(true);
    named("leftHandedToggle").getComponent<engine::Toggle>()->setIsOn(true);
    named("tiltDeadZoneSlider").getComponent<engine::Slider>()->setValue(0.2f);
    named("tiltSensitivitySlider").getComponent<engine::Slider>()->setValue(2.0f);
    const ControlSaves saves = SaveSystem::CreateOrGetControlSaves();
    EXPECT_TRUE(saves.autoThrottle);
    EXPECT_TRUE(saves.leftHanded);
    EXPECT_FLOAT_EQ(saves.tilt.deadZone, 0.2f);
    EXPECT_FLOAT_EQ(saves.tilt.sensitivity, 2.0f);
    EXPECT_TRUE(logLines.empty());
}
