/*
 * Feeds touches and mouse events into the engine's input and checks what reaches the controls. Hud
 * builds a small screen whose hold buttons write to one log, and its helpers queue an event and
 * run a frame, so each call is one moment in time. drive() plays a whole press, move and release
 * with either device, which lets a table of cases run for both. The tests then compare the log,
 * the values of the controls or what UiPointerInput says about a pointer.
 */
#include "engine/ui/UiPointerInput.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointerEvents.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Used both as widget centres and as pointer positions, measured from the lower left corner.
// kEmpty lies on none of the widgets: the toggle ends at x 1010 and the steering button begins at
// 1600.
constexpr glm::vec2 kThrottle{200, 200}, kSteer{1700, 200}, kToggle{960, 200}, kTiny{600, 200}, kEmpty{1200, 200};
constexpr glm::vec2 kCameraArea{960, 800}; // the upper half of the screen spins the camera

// The ride HUD in miniature: hold buttons for throttle and steering, a toggle, a slider from x 460
// to 1460 and a 20 x 20 button, over a "CameraControl" area in the upper half. Every press, release
// and click of the two hold buttons is written to `log`.
struct Hud {
    // Must stay the first member: the initialisers below run in order of declaration and create
    // their objects in this engine's scene.
    Engine engine;
    UiPointerInput& pointers = engine.scenes().activeScene().addService<UiPointerInput>();
    GameObject& canvas = createObject("Canvas");
    GameObject& panel = createObject("Controls", &canvas.transform());
    Button* throttle = nullptr;
    Button* steer = nullptr;
    Button* tiny = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    std::vector<std::string> log;

    Hud() {
        canvas.addComponent<Canvas>();
        GameObject& cameraArea = createObject("CameraArea", &canvas.transform());
        cameraArea.setTag("CameraControl");
        // The panel was already created by its initialiser, so the area would come after it among
        // the canvas's children. Index 0 puts the area first, beneath the controls.
        cameraArea.transform().setSiblingIndex(0);
        stretch(cameraArea, {0.0f, 0.5f}, {1.0f, 1.0f});
        cameraArea.addComponent<Image>();
        // The panel fills the canvas, so widgets anchored to its lower left corner can be placed
        // in the coordinates the pointers use.
        stretch(panel, {0, 0}, {1, 1});

        throttle = &holdButton("Throttle", kThrottle);
        steer = &holdButton("Steer", kSteer);
        tiny = &widget<Button>("Tiny", kTiny, {20, 20});
        toggle = &widget<Toggle>("Lights", kToggle, {100, 100});
        slider = &widget<Slider>("Volume", {960, 400}, {1000, 40});
    }

    static void stretch(GameObject& object, glm::vec2 min, glm::vec2 max) {
        auto& rect = object.addComponent<UiRect>();
        rect.setAnchors(min, max);
        // With no extra size the rect is exactly the span between its anchors.
        rect.setSizeDelta({0, 0});
    }
    template <class W> W& widget(const char* name, glm::vec2 centre, glm::vec2 size) {
        GameObject& object = createObject(name, &panel.transform());
        auto& rect = object.addComponent<UiRect>();
        // Both anchors share one point, so the size delta below is the full size of the widget.
        rect.setAnchors({0, 0}, {0, 0});
        rect.setAnchoredPosition(centre);
        rect.setSizeDelta(size);
        object.addComponent<Image>();
        return object.addComponent<W>();
    }
    Button& holdButton(const std::string& name, glm::vec2 centre) {
        Button& button = widget<Button>(name.c_str(), centre, {200, 200});
        auto& events = button.gameObject().addComponent<UiPointerEvents>();
        // The name is captured by value, since the parameter is gone when the listeners run. Down
        // and up come from UiPointerEvents and the click from the Button, which is why one can be
        // silenced without the other.
        events.onPointerDown().addListener([this, name] { log.push_back(name + " down"); });
        events.onPointerUp().addListener([this, name] { log.push_back(name + " up"); });
        button.onClick().addListener([this, name] { log.push_back(name + " click"); });
        return button;
    }

    void touch(int finger, glm::vec2 at, TouchPhase phase) {
        engine.input().queueTouch(finger, at, phase);
        engine.frame(kFrame);
    }
    void mouse(glm::vec2 at, bool down) {
        // The position goes in ahead of the button, so that the press or release counts at the new
        // point and not at the old one.
        engine.input().queueMousePosition(at);
        engine.input().queueMouseButton(0, down);
        engine.frame(kFrame);
    }
    void mouseMove(glm::vec2 at) {
        engine.input().queueMousePosition(at);
        engine.frame(kFrame);
    }
};

// One pointer path for the mouse or a finger: press at the first point, move through the middle
// ones (a frame each, with a still frame after the press), release at the last.
void drive(Hud& hud, bool touch, const std::vector<glm::vec2>& path) {
    if (touch) hud.touch(0, path.front(), TouchPhase::Began);
    else hud.mouse(path.front(), true);
    hud.engine.frame(kFrame);
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        if (touch) hud.touch(0, path[i], TouchPhase::Moved);
        else hud.mouseMove(path[i]);
    }
    if (touch) hud.touch(0, path.back(), TouchPhase::Ended);
    else hud.mouse(path.back(), false);
}

using Log = std::vector<std::string>;

} // namespace

TEST(UiPointerInput, APressIsHeldUntilReleasedAndClicksOnlyOverTheSameButton) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;
        Log expected;
    };
    // The throttle reaches 100 units from its centre, so the slides by 60 and 80 stay on it. A
    // press that leaves still gets its up, but whether it clicks depends on where it is released:
    // coming back counts, another button does not. A press that began on empty ground gives the
    // throttle nothing.
    const Case cases[] = {
        {"press and release in place", {kThrottle, kThrottle}, {"Throttle down", "Throttle up", "Throttle click"}},
        {"slid within the button",
         {kThrottle, kThrottle + glm::vec2(60, -60), kThrottle + glm::vec2(80, 0)},
         {"Throttle down", "Throttle up", "Throttle click"}},
        {"dragged off: released, no click", {kThrottle, kEmpty, kEmpty}, {"Throttle down", "Throttle up"}},
        {"dragged off and back", {kThrottle, kEmpty, kThrottle}, {"Throttle down", "Throttle up", "Throttle click"}},
        {"released over another button", {kThrottle, kSteer, kSteer}, {"Throttle down", "Throttle up"}},
        {"pressed elsewhere, released over it", {kEmpty, kThrottle, kThrottle}, {}},
    };
    for (bool touch : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (touch ? " (touch)" : " (mouse)"));
            // A new Hud per case starts with an empty log and no pointer down.
            Hud hud;
            drive(hud, touch, c.path);
            EXPECT_EQ(hud.log, c.expected);
        }
    }
}

TEST(UiPointerInput, HeldButtonsGetDownAtThePressAndUpAtTheRelease) {
    Hud hud;
    hud.touch(0, kThrottle, TouchPhase::Began);
    EXPECT_EQ(hud.log, (Log{"Throttle down"}));
    // Half a second without any input event; the press has to last although no touch is reported
    // in these frames.
    for (int i = 0; i < 30; ++i) hud.engine.frame(kFrame);
    EXPECT_EQ(hud.log, (Log{"Throttle down"})) << "holding says nothing more";
    hud.touch(0, kThrottle, TouchPhase::Ended);
    EXPECT_EQ(hud.log, (Log{"Throttle down", "Throttle up", "Throttle click"}));
}

TEST(UiPointerInput, TwoFingersHoldTwoButtonsIndependently) {
    Hud hud;
    hud.touch(0, kThrottle, TouchPhase::Began);
    hud.touch(1, kSteer, TouchPhase::Began);
    // Still on the steering button, so the log gains nothing from this move.
    hud.touch(1, kSteer + glm::vec2(30, 0), TouchPhase::Moved);
    hud.touch(0, kThrottle, TouchPhase::Ended);
    EXPECT_EQ(hud.log, (Log{"Throttle down", "Steer down", "Throttle up", "Throttle click"}));
    // The up goes to the button where finger 1 began, not to what lies under it at the end.
    hud.touch(1, kEmpty, TouchPhase::Ended);
    EXPECT_EQ(hud.log.back(), "Steer up");
    EXPECT_EQ(hud.log.size(), 5u) << "steering was let go off the button: no click";
}

TEST(UiPointerInput, ATapWithinOneFrameStillPressesAndClicks) {
    Hud hud;
    // Queued without running a frame, so the helper's single frame below has to handle both phases
    // in order.
    hud.engine.input().queueTouch(0, kThrottle, TouchPhase::Began);
    hud.touch(0, kThrottle, TouchPhase::Ended);
    EXPECT_EQ(hud.log, (Log{"Throttle down", "Throttle up", "Throttle click"}));
}

TEST(UiPointerInput, TogglesFlipOnAClick) {
    for (bool touch : {false, true}) {
        Hud hud;
        drive(hud, touch, {kToggle, kToggle});
        EXPECT_TRUE(hud.toggle->isOn()) << touch;
        // Pressed on the toggle but let go elsewhere. Had this counted as a click, the toggle
        // would be off again.
        drive(hud, touch, {kToggle, kEmpty});
        EXPECT_TRUE(hud.toggle->isOn()) << touch;
    }
}

TEST(UiPointerInput, ASliderFollowsTheDragInWholeNumbers) {
    Hud hud;
    hud.slider->setMaxValue(10.0f);
    hud.slider->setWholeNumbers(true);
    std::vector<float> changes;
    hud.slider->onValueChanged().addListener([&changes](float value) { changes.push_back(value); });

    hud.touch(0, {710, 400}, TouchPhase::Began); // a quarter: 2.5, rounded to even
    EXPECT_FLOAT_EQ(hud.slider->value(), 2.0f);
    struct Step {
        float x;
        float value;
    };
    // The value is (x - 460) / 1000 * 10, rounded: 1190 gives 7.3 and 1200 gives 7.4, both 7. 2000
    // and 100 lie past the ends and stop at 10 and 0, and 1000 gives 5.4, so 5.
    const Step steps[] = {{1190, 7}, {1200, 7}, {2000, 10}, {100, 0}, {1000, 5}};
    for (const Step& step : steps) {
        hud.touch(0, {step.x, 700}, TouchPhase::Moved); // off the slider vertically still drags
        EXPECT_FLOAT_EQ(hud.slider->value(), step.value) << step.x;
    }
    hud.touch(0, {1000, 400}, TouchPhase::Ended);
    // The press itself already set 2. The second 7 and the release at an unchanged x add no entry.
    EXPECT_EQ(changes, (std::vector<float>{2, 7, 10, 0, 5}));
}

TEST(UiPointerInput, ControlsThatTakeNoInputReceiveNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing. It
        // runs on a finished Hud before any input arrives.
        void (*prepare)(Hud&);
    };
    const Case cases[] = {
        {"panel inactive", [](Hud& h) { h.panel.setActive(false); }},
        {"button not interactable", [](Hud& h) { h.throttle->setInteractable(false); }},
        {"panel's group not interactable", [](Hud& h) { h.panel.addComponent<FadingGroup>().setInteractable(false); }},
        {"pointer events switched off", [](Hud& h) { h.throttle->getComponent<UiPointerEvents>()->setEnabled(false); }},
    };
    for (bool touch : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (touch ? " (touch)" : " (mouse)"));
            Hud hud;
            c.prepare(hud);
            drive(hud, touch, {kThrottle, kThrottle});
            // Switching off UiPointerEvents silences down and up, while the Button beside it still
            // clicks. The name is made a string so that the text is compared and not the pointers.
            const bool clickOnly = std::string(c.name) == "pointer events switched off";
            EXPECT_EQ(hud.log, clickOnly ? Log{"Throttle click"} : Log{});
        }
    }
}

TEST(UiPointerInput, ATouchThatBeganOnTheCameraAreaIsReportedAsSuch) {
    Hud hud;
    // Finger 0 stays down until near the end of the test, and that is what holds the mouse back
    // later on.
    hud.touch(0, kEmpty, TouchPhase::Began);
    hud.touch(0, kCameraArea, TouchPhase::Moved);
    EXPECT_FALSE(hud.pointers.beganOnCameraControl(0)) << "dragged onto the area: it did not begin there";
    hud.touch(1, kCameraArea, TouchPhase::Began);
    hud.touch(1, kEmpty, TouchPhase::Moved);
    EXPECT_TRUE(hud.pointers.beganOnCameraControl(1)) << "still the camera's after leaving the area";
    hud.touch(1, kEmpty, TouchPhase::Ended);
    EXPECT_FALSE(hud.pointers.beganOnCameraControl(1)) << "ended";
    EXPECT_FALSE(hud.pointers.beganOnCameraControl(7)) << "no such finger";
    hud.mouse(kCameraArea, true);
    EXPECT_FALSE(hud.pointers.beganOnCameraControl(UiPointerInput::kMousePointer))
        << "the mouse waits while a finger is down";
    // Lets the button go, so that the press after finger 0 has lifted is a new one that may begin
    // on the area.
    hud.mouse(kCameraArea, false);
    hud.touch(0, kEmpty, TouchPhase::Ended);
    hud.mouse(kCameraArea, true);
    EXPECT_TRUE(hud.pointers.beganOnCameraControl(UiPointerInput::kMousePointer));
}

TEST(UiPointerInput, TouchesReachSmallControlsWithinTheMinimumTarget) {
    struct Case {
        const char* name;
        bool touch;
        glm::vec2 offset; // from the 20 x 20 button's centre
        bool clicked;
    };
    // The button reaches 10 units from its centre. A touch at 20 is outside it and still counts,
    // one at 30 does not, and the mouse gets no such margin.
    const Case cases[] = {
        {"touch on it", true, {0, 0}, true},
        {"touch beside it", true, {20, -20}, true},
        {"touch beyond the target", true, {30, 0}, false},
        {"mouse on it", false, {5, 5}, true},
        {"mouse beside it", false, {20, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hud hud;
        // The tiny button is not a hold button and writes nothing to the log, so its clicks are
        // counted here.
        int clicks = 0;
        hud.tiny->onClick().addListener([&clicks] { ++clicks; });
        drive(hud, c.touch, {kTiny + c.offset, kTiny + c.offset});
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    }
}
