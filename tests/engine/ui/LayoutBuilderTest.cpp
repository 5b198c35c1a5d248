/*
 * Builds widget trees from JSON and checks what comes out: where panels and container children
 * land on screen, how a scrolling list clips and moves, which operations the controls call, and
 * what a faulty layout reports. The helpers write small layout fragments, build puts them into the
 * active scene of the live engine, and the resulting layout is asked for widgets by name. Input is
 * queued and takes effect when a frame is run. Expected positions are worked out by hand from the
 * sizes in the fixtures, with y growing upwards.
 */
#include "engine/ui/LayoutBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerEvents.h"
#include "engine/ui/UiPointerInput.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiRect.h"
#include "support/ScreenShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The safe area's inset on each side of the screen, wide enough that a panel placed against the
// bare screen edge would fail the position checks.
constexpr float kMargin = 40.0f;

// The button style is part of the fixture because a layout with a button fails to build without
// one. Its font size of 40 is checked again on a built label.
json layoutWith(json panels) {
    return {{"canvas", "Fixture"},
            {"safeArea", kMargin},
            {"buttonStyle", {{"color", "#F2801A"}, {"fontSize", 40}}},
            {"panels", std::move(panels)}};
}

json panel(const std::string& name, const std::string& anchor, glm::vec2 size) {
    return {{"kind", "panel"}, {"name", name}, {"anchor", anchor}, {"size", {size.x, size.y}}};
}

// A child for a container. It has no anchor because the container decides its place; a panel at
// the top level would be refused without one.
json box(const std::string& name, glm::vec2 size) {
    return {{"kind", "panel"}, {"name", name}, {"size", {size.x, size.y}}};
}

// Needs a live Engine, as it builds into the current one's active scene. The file name given here
// comes back in the error messages, as content/fixture.json.
UiLayout build(const json& layout, const UiOperations& operations = {}) {
    return LayoutBuilder::build(Engine::current().scenes().activeScene(), ContentReader("fixture.json", layout),
                                operations);
}

// An unknown name makes get throw a ContentError, which ends the test instead of giving an empty
// rectangle.
Rect rectOf(const UiLayout& layout, const std::string& name) { return layout.get<UiRect>(name).screenRect(); }

void expectNear(glm::vec2 actual, glm::vec2 expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
}

// Comparing the two corners covers both position and size.
void expectNear(const Rect& actual, const Rect& expected, const std::string& label) {
    expectNear(actual.min, expected.min, label);
    expectNear(actual.max, expected.max, label);
}

} // namespace

TEST(LayoutBuilder, AnchoredPanelsSitInTheSafeAreaOfPhonesAndTablets) {
    const char* anchors[] = {"topLeft", "top",        "topRight", "left",       "center",
                             "right",   "bottomLeft", "bottom",   "bottomRight"};
    // Runs parallel to the anchor names, so the two lists must keep the same order. Each point is
    // a fraction of a rectangle from its bottom left: topRight is (1, 1), and min + (1, 1) * size
    // is the top right corner of both the panel and the safe area.
    const glm::vec2 points[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    json panels = json::array();
    for (const char* anchor : anchors) panels.push_back(panel(anchor, anchor, {300, 120}));
    panels.push_back(panel("whole", "fill", {0, 0}));
    json edgeToEdge = panel("edgeToEdge", "fill", {0, 0});
    // Takes this one panel out of the safe area, so filling its parent means the full screen
    // without the margin of 40.
    edgeToEdge["safeArea"] = false;
    panels.push_back(edgeToEdge);

    for (glm::vec2 window : {glm::vec2(1920, 1080), glm::vec2(2340, 1080), glm::vec2(2048, 1536)}) {
        SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
        // Declared before the Engine, so the window shape is in place when the engine starts and,
        // as locals are destroyed in reverse order, until it is gone.
        ScreenShape shape(window);
        Engine engine;
        const UiLayout layout = build(layoutWith(panels));
        const Rect screen = Canvas::screenRect();
        // The canvas may use other units than the window, so only the proportions are compared.
        EXPECT_NEAR(screen.width() / screen.height(), window.x / window.y, 1e-4f) << "never letterboxed";
        const Rect safe{screen.min + kMargin, screen.max - kMargin};
        for (std::size_t i = 0; i < std::size(anchors); ++i) {
            const Rect at = rectOf(layout, anchors[i]);
            EXPECT_GE(at.min.x, safe.min.x - 1e-3f) << anchors[i];
            EXPECT_GE(at.min.y, safe.min.y - 1e-3f) << anchors[i];
            EXPECT_LE(at.max.x, safe.max.x + 1e-3f) << anchors[i];
            EXPECT_LE(at.max.y, safe.max.y + 1e-3f) << anchors[i];
            // Its own corner or edge lies on that of the safe area.
            expectNear(at.min + points[i] * at.size(), safe.min + points[i] * safe.size(), anchors[i]);
            expectNear(at.size(), {300, 120}, anchors[i]);
        }
        expectNear(rectOf(layout, "whole"), safe, "whole");
        expectNear(rectOf(layout, "edgeToEdge"), screen, "edgeToEdge");
    }
}

TEST(LayoutBuilder, ContainersPlaceTheirActiveChildren) {
    Engine engine;
    json hidden = box("hidden", {10, 10});
    // An inactive child takes neither room nor spacing in the column until it is switched on
    // further down.
    hidden["active"] = false;
    json column = panel("column", "topLeft", {300, 400});
    // Padding is left, right, top, bottom, so 300 - 10 - 20 leaves 270 across. The block is as
    // wide as its widest active child, 200, which puts it (270 - 200) / 2 = 35 in, and a sits a
    // further (200 - 100) / 2 = 50 in.
    column.update({{"kind", "vertical"},
                   {"padding", {10, 20, 30, 40}},
                   {"spacing", 5},
                   {"align", "top"},
                   {"children", {box("a", {100, 50}), hidden, box("b", {200, 60})}}});
    json row = panel("row", "bottomLeft", {500, 100});
    // The children and the gap take 100 + 10 + 50 = 160 of the 500. Aligned to the right, c starts
    // at 340 and d at 340 + 110 = 450.
    row.update({{"kind", "horizontal"},
                {"spacing", 10},
                {"align", "bottomRight"},
                {"children", {box("c", {100, 40}), box("d", {50, 80})}}});
    json cells = json::array();
    // The size of 1 by 1 is there to be overridden: a grid gives its children the cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(box("cell" + std::to_string(i), {1, 1}));
    // The height is given as 0 because fit works it out: seven cells in three columns need three
    // rows, which is 3 * 50 plus two gaps of 10, or 170.
    json grid = panel("grid", "topRight", {400, 0});
    grid.update({{"kind", "grid"},
                 {"cell", {100, 50}},
                 {"spacing", {10, 10}},
                 {"columns", 3},
                 {"fit", true},
                 {"children", cells}});
    const UiLayout layout = build(layoutWith({column, row, grid}));

    const Rect c = rectOf(layout, "column");
    // A block 200 wide, centred in the 270 inside the padding, from 30 below the top.
    expectNear(rectOf(layout, "a").min, {c.min.x + 10 + 35 + 50, c.max.y - 30 - 50}, "a: narrower, centred");
    expectNear(rectOf(layout, "b").min, {c.min.x + 10 + 35, c.max.y - 30 - 50 - 5 - 60}, "b: after a and the spacing");
    expectNear(rectOf(layout, "b").size(), {200, 60}, "b keeps its size");

    const Rect r = rectOf(layout, "row");
    expectNear(rectOf(layout, "c").min, {r.min.x + 340, r.min.y}, "c: the block ends at the right, on the bottom");
    expectNear(rectOf(layout, "d").min, {r.min.x + 450, r.min.y}, "d");

    const Rect g = rectOf(layout, "grid");
    EXPECT_FLOAT_EQ(g.height(), 3 * 50 + 2 * 10) << "three rows fitted";
    // Index 4 is row 1, column 1 counted from zero, so it lies one cell and one gap, 110, to the
    // right and 60 down.
    expectNear(rectOf(layout, "cell4").min, {g.min.x + 110, g.max.y - 60 - 50}, "second row, second column");
    expectNear(rectOf(layout, "cell6").size(), {100, 50}, "cells take the cell size");

    // A child that appears later takes its place at the next frame.
    layout.object("hidden").setActive(true);
    // Containers place their children again during a frame, so the rectangles would still be the
    // old ones without this.
    engine.frame(kFrame);
    // The hidden child brings its height of 10 and another gap of 5, so b drops by 15. Its x
    // stays, because b is still the widest child.
    expectNear(rectOf(layout, "b").min, {c.min.x + 45, c.max.y - 30 - 50 - 5 - 10 - 5 - 60}, "b moves down");
}

TEST(LayoutBuilder, AScrollingListShowsOnlyTheItemsInsideItsViewport) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    // Turns the queued touches, wheel and keys into actions on the widgets.
    scene.addService<UiPointerInput>();
    std::vector<std::string> picked;
    UiOperations operations;
    operations.addWithArgument("Pick", [&picked](const std::string& level) { picked.push_back(level); });
    json items = json::array();
    for (int i = 0; i < 40; ++i)
        items.push_back({{"kind", "button"}, {"name", "Pick:" + std::to_string(i)}, {"size", {400, 100}}});
    json list = panel("levels", "center", {400, 300});
    // The content is anchored along the top edge of the viewport and stretched across it. Its
    // height is fitted to the items, 40 * 100 = 4000.
    list.update({{"kind", "scroll"},
                 {"content",
                  {{"kind", "vertical"},
                   {"name", "items"},
                   {"anchors", {0, 1, 1, 1}},
                   {"size", {0, 0}},
                   {"fit", true},
                   {"children", items}}}});
    const UiLayout layout = build(layoutWith({list}), operations);
    auto& scroll = layout.get<ScrollList>("levels");
    const Rect view = rectOf(layout, "levels");

    // Gives the indexes of the items in view. It also requires clicking and drawing to agree for
    // each item, so an invisible button that still takes clicks would fail.
    auto shown = [&layout] {
        std::vector<int> visible;
        for (int i = 0; i < 40; ++i) {
            const std::string name = "Pick:" + std::to_string(i);
            const bool clickable = layout.get<Button>(name).acceptsInput();
            const bool drawn = layout.get<Graphic>(name).drawnAlpha() > 0.0f;
            EXPECT_EQ(clickable, drawn) << name;
            if (clickable) visible.push_back(i);
        }
        return visible;
    };
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
    // The furthest position puts the end of the content at the bottom of the viewport: 4000 - 300
    // = 3700.
    EXPECT_FLOAT_EQ(scroll.maxPosition(), 40 * 100 - 300);
    // The point is 50 below the viewport, where the middle of item 3 would be if nothing were
    // clipped.
    EXPECT_EQ(UiRaycaster::selectableAt({view.center().x, view.min.y - 50}), nullptr) << "item 3, below, takes no hits";

    // A finger drags the list up by 250: what was under it is not clicked.
    auto touch = [&engine](glm::vec2 at, TouchPhase phase) {
        engine.input().queueTouch(0, at, phase);
        engine.frame(kFrame);
    };
    touch(view.center(), TouchPhase::Began);
    // The offsets are measured from the starting point and do not add up, so the list moves by 250
    // in all. The last one is outside the viewport, whose half height is 150, and the drag still
    // goes on.
    for (float y : {60.0f, 150.0f, 250.0f}) touch(view.center() + glm::vec2(0, y), TouchPhase::Moved);
    touch(view.center() + glm::vec2(0, 250), TouchPhase::Ended);
    EXPECT_FLOAT_EQ(scroll.position(), 250);
    // The viewport now covers 250 to 550 of the content. Items 3 and 4 lie wholly inside; items 2
    // and 5 are cut by its edges and count as out of view.
    EXPECT_EQ(shown(), (std::vector<int>{3, 4}));
    EXPECT_TRUE(picked.empty());

    // A tap clicks the item under it; one that scrolled out of view cannot be clicked by name either.
    touch(view.center(), TouchPhase::Began);
    touch(view.center(), TouchPhase::Ended);
    // The centre is 250 + 150 = 400 down the content, exactly where item 3 ends and item 4 begins,
    // and the hit goes to item 4.
    EXPECT_EQ(picked, (std::vector<std::string>{"4"}));
    layout.get<Button>("Pick:0").click();
    EXPECT_EQ(picked.size(), 1u);

    // The wheel over the list and the keys; the end stops it.
    engine.input().queueMousePosition(view.center());
    // A negative turn moves down the list by one line step. The pointer was put over the list
    // first because the wheel acts on what is under it.
    engine.input().queueMouseScroll(-1.0f);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scroll.position(), 250 + ScrollList::kLineStep);
    engine.input().queueKey("PageDown", true);
    engine.frame(kFrame);
    // A page is the height of the viewport, 300.
    EXPECT_FLOAT_EQ(scroll.position(), 250 + ScrollList::kLineStep + 300);
    engine.input().queueKey("Up", true);
    engine.frame(kFrame);
    // Up takes back one line step, which leaves 550. PageDown was not released, and it does not
    // page again.
    EXPECT_FLOAT_EQ(scroll.position(), 250 + 300);
    // Far more than is left, so the position stops at 3700 and the last three items fill the
    // viewport.
    scroll.scrollBy(1e6f);
    EXPECT_EQ(shown(), (std::vector<int>{37, 38, 39}));
}

TEST(LayoutBuilder, ControlsCallTheOperationTheirNameGives) {
    Engine engine;
    std::vector<std::string> calls;
    UiOperations operations;
    operations.add("ChangeLevel", [&calls] { calls.push_back("ChangeLevel"); });
    // Only the first colon divides the operation from its argument, so SetLevelIndex:DriftX:2
    // passes on "DriftX:2" whole.
    operations.addWithArgument("SetLevelIndex", [&calls](const std::string& arg) { calls.push_back("level " + arg); });
    json leave = panel("ChangeLevel", "topLeft", {240, 90});
    leave.update({{"kind", "button"}, {"label", "GARAGE"}});
    json level = panel("SetLevelIndex:DriftX:2", "center", {200, 100});
    level["kind"] = "button";
    json revs = panel("speedSlider", "bottom", {320, 22});
    // The range starts below zero on purpose: 87.5 lies 137.5 into a span of 275, which is half,
    // so the fill must be 160 of the bar's 320. A fill taken from the value alone would be wrong.
    revs.update({{"kind", "slider"},
                 {"min", -50},
                 {"max", 225},
                 {"fill", {{"color", "#FF731A"}}},
                 {"handle", {{"color", "#FFFFFF"}, {"size", {24, 16}}}}});
    // A held operation gets a number at press and 0 at release. The number is the argument in the
    // button's name, -1 for the left one, or 1 when the name has none.
    operations.addHeld("AddForceSteer",
                       [&calls](float value) { calls.push_back("steer " + std::to_string(int(value))); });
    json left = panel("AddForceSteer:-1", "bottomLeft", {220, 220});
    left["kind"] = "button";
    json steer = panel("AddForceSteer", "bottomRight", {220, 220});
    steer["kind"] = "button";
    const UiLayout layout = build(layoutWith({leave, level, revs, left, steer}), operations);

    layout.get<Button>("ChangeLevel").click();
    layout.get<Button>("SetLevelIndex:DriftX:2").click();
    for (const char* held : {"AddForceSteer:-1", "AddForceSteer"}) { // held while pressed, sending its value
        // The press and release events are raised directly, so no pointer service or frame is
        // needed here.
        layout.get<UiPointerEvents>(held).onPointerDown().invoke();
        layout.get<UiPointerEvents>(held).onPointerUp().invoke();
        layout.get<Button>(held).click(); // the release over it calls nothing more
    }
    EXPECT_EQ(calls,
              (std::vector<std::string>{"ChangeLevel", "level DriftX:2", "steer -1", "steer 0", "steer 1", "steer 0"}));
    // The builder puts a button's label on a child object, the first one under the button.
    const Text& label = *layout.object("ChangeLevel").transform().child(0)->gameObject().getComponent<Text>();
    EXPECT_EQ(label.text(), "GARAGE");
    EXPECT_EQ(label.fontSize(), 40) << "from the file's button style";
    layout.get<Slider>("speedSlider").setValue(87.5f);
    EXPECT_FLOAT_EQ(rectOf(layout, "speedSliderFill").width(), 160.0f) << "the fill follows the value";
    const Rect knob = rectOf(layout, "speedSliderHandle");
    EXPECT_FLOAT_EQ(knob.center().x, rectOf(layout, "speedSlider").min.x + 160.0f) << "and so does the handle";
    EXPECT_FLOAT_EQ(knob.width(), 24.0f);
    EXPECT_FLOAT_EQ(knob.height(), 22.0f + 16.0f) << "taller than the bar by what it says";
    // If the handle took hits it would sit between the pointer and the slider below it.
    EXPECT_FALSE(layout.get<Image>("speedSliderHandle").raycastTarget()) << "a press on it moves the bar";
}

TEST(LayoutBuilder, AFaultyLayoutNamesTheFileAndTheField) {
    // One way to spoil the good layout: a label for the trace, the edit to make, and a part of the
    // message that must come back.
    struct Case {
        const char* fault;
        std::function<void(json&)> breakIt;
        std::string message;
    };
    const Case cases[] = {
        {"unknown kind", [](json& l) { l["panels"][0]["kind"] = "slab"; }, "panels[0].kind 'slab' is no widget kind"},
        {"unknown operation", [](json& l) { l["panels"][1]["name"] = "Fly"; },
         "panels[1].name calls 'Fly', which is no operation of this scene"},
        {"argument for none", [](json& l) { l["panels"][1]["name"] = "Quit:3"; },
         "panels[1].name gives an argument to 'Quit'"},
        {"held value no number", [](json& l) { l["panels"][1]["name"] = "Hold:left"; },
         "panels[1].name sends 'left' while held, which is no number"},
        {"missing name", [](json& l) { l["panels"][0].erase("name"); }, "panels[0].name is missing"},
        {"missing size", [](json& l) { l["panels"][0].erase("size"); }, "panels[0].size is missing"},
        {"missing anchor", [](json& l) { l["panels"][0].erase("anchor"); }, "panels[0].anchor is missing"},
        {"unknown anchor", [](json& l) { l["panels"][0]["anchor"] = "middle"; },
         "panels[0].anchor 'middle' names no side or corner"},
        {"anchors not four", [](json& l) { l["panels"][0]["anchors"] = {0, 1}; },
         "panels[0].anchors must be [minX, minY, maxX, maxY]"},
        {"missing safe area", [](json& l) { l.erase("safeArea"); }, "safeArea is missing"},
        {"no button style", [](json& l) { l.erase("buttonStyle"); }, "buttonStyle is missing"},
        {"bad colour", [](json& l) { l["panels"][0]["image"] = {{"color", "red"}}; },
         "panels[0].image.color must be a colour"},
        {"slider without range", [](json& l) { l["panels"][2].erase("max"); }, "panels[2].max is missing"},
        {"handle without its size", [](json& l) { l["panels"][2]["handle"] = {{"color", "#FFFFFF"}, {"size", {30}}}; },
         "panels[2].handle.size must be [width, height beyond the bar]"},
        {"grid without cell", [](json& l) { l["panels"][3].erase("cell"); }, "panels[3].cell is missing"},
        {"child without size", [](json& l) { l["panels"][3]["children"][0].erase("size"); },
         "panels[3].children[0].size is missing"},
        {"padding not four", [](json& l) { l["panels"][3]["padding"] = {1, 2}; },
         "panels[3].padding must be [left, right, top, bottom]"},
        {"scroll without content", [](json& l) { l["panels"][4].erase("content"); }, "panels[4].content is missing"},
        {"bad text alignment", [](json& l) { l["panels"][5]["align"] = "fill"; },
         "panels[5].align 'fill' names no side or corner"},
    };
    json quit = panel("Quit", "topLeft", {100, 100});
    quit["kind"] = "button";
    json slider = panel("volume", "top", {300, 30});
    slider.update({{"kind", "slider"}, {"min", 0}, {"max", 1}});
    json grid = panel("grid", "fill", {0, 0});
    grid.update({{"kind", "grid"}, {"cell", {10, 10}}, {"children", {box("cell", {1, 1})}}});
    json scroll = panel("list", "center", {100, 100});
    scroll.update({{"kind", "scroll"}, {"content", panel("content", "top", {100, 100})}});
    json text = panel("label", "bottom", {100, 40});
    text.update({{"kind", "text"}, {"text", "hello"}, {"align", "left"}});
    // The order here is what the indexes in the cases refer to: 0 frame, 1 Quit, 2 volume, 3 grid,
    // 4 list, 5 label. New panels belong at the end.
    const json good = layoutWith({panel("frame", "topRight", {100, 100}), quit, slider, grid, scroll, text});
    UiOperations operations;
    operations.add("Quit", [] {});
    // No widget of the good layout uses it; the case that renames the button to Hold:left needs it
    // to exist, or the fault would be an unknown operation.
    operations.addHeld("Hold", [](float) {});

    {
        Engine engine;
        // The unbroken layout has to build, otherwise a case could pass because of a fault they
        // all share.
        EXPECT_NO_THROW(build(good, operations));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new engine for each case, so whatever a failed build left in the scene cannot reach
        // the next one.
        Engine engine;
        json broken = good;
        c.breakIt(broken);
        try {
            build(broken, operations);
            // Reached only when the build threw nothing. An exception of another type is not
            // caught here, and the test framework reports it as a failure.
            ADD_FAILURE() << "built";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // rfind from position 0 can only match at the very start, so this demands the file
            // name as a prefix.
            EXPECT_EQ(message.rfind("content/fixture.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(LayoutBuilder, TheGameAsksForWidgetsByFieldNameAndAMissingOneIsAFaultOfTheFile) {
    Engine engine;
    json speed = panel("speedText", "bottomRight", {200, 100});
    speed.update({{"kind", "text"}, {"text", "0"}});
    const UiLayout layout = build(layoutWith({speed}));
    EXPECT_EQ(layout.get<Text>("speedText").text(), "0");
    EXPECT_EQ(layout.canvas().name(), "Fixture");
    // Gives the text of the ContentError, or a fixed phrase when there was none, so a lookup that
    // wrongly succeeds shows up as a plain mismatch.
    auto messageOf = [](const std::function<void()>& ask) {
        try {
            ask();
        } catch (const ContentError& error) {
            return std::string(error.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(messageOf([&] { layout.object("GearText"); }), "content/fixture.json: GearText is missing");
    // The widget exists but holds a Text and no Slider, and this gets a message of its own, apart
    // from a missing name.
    EXPECT_EQ(messageOf([&] { layout.get<Slider>("speedText"); }),
              "content/fixture.json: speedText is not the kind of widget the game binds to it");
}
