/*
 * Checks a colour picker and grouped toggles by building small JSON layouts in a live engine and
 * acting on them as a player would. A layout goes from the fixture helpers through the builder
 * into the active scene, so each test makes its Engine first. The picker is then set from code,
 * clicked on its ready colours or dragged by simulated touch, and its colour, change reports and
 * bar gradients are compared with worked values. The toggle tests record the operations called and
 * also check that faulty layouts throw.
 */
#include "engine/ui/ColorPicker.h"
#include "engine/content/ContentReader.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiPointerInput.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// One step of an 8-bit channel, about 0.0039. It serves both as the tolerance for colours and as
// the factor that turns a hex byte into a 0 to 1 channel.
constexpr float kByte = 1.0f / 255.0f;

json layoutWith(json panels) {
    return {{"canvas", "Fixture"},
            {"safeArea", 0},
            {"toggleStyle", {{"color", "#333333"}, {"fontSize", 30}, {"check", {{"color", "#F2801A"}}}}},
            {"panels", std::move(panels)}};
}

// Builds into the active scene of the current engine, so an Engine must be alive before the call.
UiLayout build(const json& layout, const UiOperations& operations = {}) {
    return LayoutBuilder::build(Engine::current().scenes().activeScene(), ContentReader("fixture.json", layout),
                                operations);
}

// A picker filling the middle of the screen, from x 460 to 1460 and y 140 to 940.
json pickerPanel() {
    // The place of a palette entry matters: the tests click it by name, so pickerPalette:0 is the
    // pure red and pickerPalette:1 the blue.
    return {{"kind", "picker"},
            {"name", "picker"},
            {"anchor", "center"},
            {"size", {1000, 800}},
            {"palette", {"#FF0000", "#1E88E5", "#FFFFFF"}}};
}

// Red, green and blue may be off by one byte step, but alpha is compared with 1 and not with the
// expected colour's alpha. A colour that came back even slightly transparent would fail.
void expectColor(const Color& actual, const Color& expected, const std::string& label) {
    EXPECT_NEAR(actual.r, expected.r, kByte) << label;
    EXPECT_NEAR(actual.g, expected.g, kByte) << label;
    EXPECT_NEAR(actual.b, expected.b, kByte) << label;
    EXPECT_EQ(actual.a, 1.0f) << label;
}

// Looks through the live objects and takes the first of that name. A missing name records a
// failure and gives an empty rectangle, so the test runs on and may report more failures that
// follow from the first.
Rect rectOf(const std::string& name) {
    for (UiRect* rect : findObjectsOfType<UiRect>())
        if (rect->gameObject().name() == name) return rect->screenRect();
    ADD_FAILURE() << "no " << name;
    return {};
}

} // namespace

TEST(ColorPicker, GivesBackTheColourItIsSetToAndTheReadyColoursExactly) {
    Engine engine;
    ColorPicker& picker = build(layoutWith({pickerPanel()})).get<ColorPicker>("picker");
    // White, black and the grey have no hue of their own, so they check that a colour survives
    // being held as hue, saturation and brightness even where the hue is undefined.
    const Color colors[] = {{1, 0, 0, 1},       {0, 1, 0, 1},       {0, 0, 1, 1},       {1, 1, 1, 1},     {0, 0, 0, 1},
                            {0.5f, 0.5f, 0.5f}, {0.9f, 0.3f, 0.6f}, {0.2f, 0.8f, 0.4f}, {1, 0.92f, 0.02f}};
    for (const Color& color : colors) {
        picker.setColor(color);
        expectColor(picker.color(), color, std::to_string(color.r) + " " + std::to_string(color.g));
    }

    std::vector<Color> reported;
    // Added after the loop above, so those settings cannot end up in the list. The setColor that
    // follows is the one that has to stay silent.
    picker.onColorChanged().addListener([&reported](Color color) { reported.push_back(color); });
    picker.setColor({0.1f, 0.2f, 0.3f, 1});
    EXPECT_TRUE(reported.empty()) << "setting it is no choice of the player's";
    // Blue is clicked before red. The reports are read back in that order, and the picker has to
    // end on red.
    for (const auto* name : {"pickerPalette:1", "pickerPalette:0"}) {
        Button* ready = nullptr;
        for (Button* button : findObjectsOfType<Button>())
            if (button->gameObject().name() == name) ready = button;
        // Stops the test here if the button was not found, as the next line goes through the
        // pointer.
        ASSERT_NE(ready, nullptr) << name;
        ready->click();
    }
    ASSERT_EQ(reported.size(), 2u);
    // The palette's #1E88E5 as channels: 0x1E is 30, and 30/255 is about 0.118; the others come to
    // about 0.533 and 0.898.
    expectColor(reported[0], {0x1E * kByte, 0x88 * kByte, 0xE5 * kByte, 1}, "blue");
    // Compared with equality and no tolerance, so a ready colour must not pick up rounding on its
    // way through the bars.
    EXPECT_EQ(reported[1], (Color{1, 0, 0, 1})) << "pure red, exactly";
    EXPECT_EQ(picker.color(), (Color{1, 0, 0, 1}));
}

TEST(ColorPicker, AThumbDraggingTheBarsMakesTheColour) {
    Engine engine;
    engine.scenes().activeScene().addService<UiPointerInput>();
    ColorPicker& picker = build(layoutWith({pickerPanel()})).get<ColorPicker>("picker");
    // White means saturation 0 and brightness 1. Brightness therefore stays full until the last
    // drag, and the hue drag alone cannot alter the visible colour.
    picker.setColor({1, 1, 1, 1});
    int changes = 0;
    picker.onColorChanged().addListener([&changes](Color) { ++changes; });
    // Each bar: press on it, drag past its end (still its drag), let go.
    const auto drag = [&engine](const std::string& bar, float fraction) {
        const Rect area = rectOf(bar);
        const glm::vec2 start = area.center();
        // With a fraction of 1 the finger ends 50 beyond the right end, so the bar has to hold the
        // value at 1. The finger also ends 60 above the bar's centre line, which must not break
        // the drag.
        const glm::vec2 end{area.min.x + fraction * area.width() + (fraction >= 1.0f ? 50.0f : 0.0f), start.y + 60.0f};
        // Each phase gets a frame of its own, so press, move and release are handled as separate
        // steps.
        engine.input().queueTouch(0, start, TouchPhase::Began);
        engine.frame(kFrame);
        engine.input().queueTouch(0, end, TouchPhase::Moved);
        engine.frame(kFrame);
        engine.input().queueTouch(0, end, TouchPhase::Ended);
        engine.frame(kFrame);
    };
    // The hue bar runs once round the colour circle, so a third of it is 120 degrees. Full
    // saturation then gives (0, 1, 0), and half brightness (0, 0.5, 0).
    drag("pickerHue", 1.0f / 3.0f); // green
    drag("pickerSaturation", 1.0f);
    drag("pickerBrightness", 0.5f);
    expectColor(picker.color(), {0, 0.5f, 0, 1}, "half-bright green");
    // A lower bound, because one drag can change the colour twice: when the press puts the bar at
    // its middle and again when the finger moves on.
    EXPECT_GE(changes, 3);
    // The bars show what they run through: saturation from grey to the hue, brightness from black.
    const Image& saturation = *picker.saturation()->getComponent<Image>();
    const Image& brightness = *picker.brightness()->getComponent<Image>();
    ASSERT_EQ(saturation.gradient().size(), 2u);
    expectColor(saturation.gradient()[0], {0.5f, 0.5f, 0.5f, 1}, "grey at this brightness");
    expectColor(saturation.gradient()[1], {0, 0.5f, 0, 1}, "the hue at this brightness");
    ASSERT_EQ(brightness.gradient().size(), 2u);
    expectColor(brightness.gradient()[0], {0, 0, 0, 1}, "black");
    // The right end shows the hue at full brightness, although the picker itself stands at 0.5.
    expectColor(brightness.gradient()[1], {0, 1, 0, 1}, "full green");
}

TEST(LayoutBuilder, TogglesOfAGroupShowTheirStateAndCallTheirOperationWhenTurnedOn) {
    Engine engine;
    std::vector<std::string> calls;
    UiOperations operations;
    operations.addWithArgument("SetLevel", [&calls](const std::string& level) { calls.push_back(level); });
    json toggles = json::array();
    for (int i = 0; i < 3; ++i)
        toggles.push_back({{"kind", "toggle"},
                           {"name", "level:" + std::to_string(i)},
                           {"size", {200, 80}},
                           {"label", "L" + std::to_string(i)},
                           {"isOn", i == 1},
                           {"calls", "SetLevel:" + std::to_string(i)}});
    const json row = {{"kind", "horizontal"}, {"name", "levels"},    {"anchor", "center"},
                      {"size", {700, 80}},    {"toggleGroup", true}, {"children", toggles}};
    const UiLayout layout = build(layoutWith({row}), operations);

    const ToggleGroup& group = layout.get<ToggleGroup>("levels");
    ASSERT_EQ(group.toggles().size(), 3u);
    // Reads the check marks afresh at each call, in the group's order, so what is drawn is tested
    // and not just the stored state.
    const auto marks = [&group] {
        std::vector<bool> shown;
        for (const Toggle* toggle : group.toggles()) shown.push_back(toggle->graphic()->gameObject().activeSelf());
        return shown;
    };
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(calls.empty()) << "the state a layout starts in calls nothing";

    // Turning on level 2 turns off level 1, yet only "2" is recorded: a toggle that goes off calls
    // nothing.
    layout.get<Toggle>("level:2").click();
    EXPECT_EQ(calls, std::vector<std::string>{"2"});
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    layout.get<Toggle>("level:0").setIsOnWithoutNotify(true);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false})) << "a silent change shows too";
    EXPECT_EQ(calls.size(), 1u);
    // Level 0 is already on, so this click would turn it off if it stood outside a group.
    layout.get<Toggle>("level:0").click();
    EXPECT_TRUE(layout.get<Toggle>("level:0").isOn()) << "the group keeps one on";
}

TEST(LayoutBuilder, AToggleCallingAHeldOrUnknownOperationIsAFaultOfTheFile) {
    Engine engine;
    UiOperations operations;
    operations.addHeld("Throttle", [](float) {});
    // Throttle exists but is a held operation, which takes a value while pressed, and a toggle
    // cannot call it. Nothing is not registered at all.
    for (const char* calls : {"Throttle", "Nothing:1"}) {
        const json toggle = {
            {"kind", "toggle"}, {"name", "t"}, {"anchor", "center"}, {"size", {10, 10}}, {"calls", calls}};
        EXPECT_THROW(build(layoutWith({toggle}), operations), ContentError) << calls;
    }
    // A picker whose palette is present but empty is refused too.
    const json empty = {
        {"kind", "picker"}, {"name", "p"}, {"anchor", "center"}, {"size", {10, 10}}, {"palette", json::array()}};
    EXPECT_THROW(build(layoutWith({empty}), operations), ContentError);
}
