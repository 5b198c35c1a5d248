/*
 * Checks the stack of open panels that a built layout carries. Each test makes its own Menus,
 * which holds an engine, a four-panel layout and its stack, then opens and closes panels by name.
 * It compares two things that can differ: which panels are active, and which ones the stack counts
 * as opened.
 */
#include "engine/ui/PanelStack.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/LayoutBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;
using Names = std::vector<std::string>;

namespace {

// A garage in miniature: the main menu and a button shown from the start, a settings page that
// takes the whole screen, and a notice that pops up over whatever is open.
struct Menus {
    // The order of the members matters, since they are initialised from top to bottom: the layout
    // is built into this engine's scene, and the stack is a reference into the layout.
    Engine engine;
    UiLayout layout = LayoutBuilder::build(
        engine.scenes().activeScene(),
        ContentReader("menus.json",
                      json{{"canvas", "Menus"},
                           {"safeArea", 0},
                           {"panels",
                            {
                                {{"kind", "panel"}, {"name", "mainMenu"}, {"anchor", "fill"}},
                                {{"kind", "panel"}, {"name", "hint"}, {"anchor", "top"}, {"size", {400, 80}}},
                                {{"kind", "panel"},
                                 {"name", "settingsPanel"},
                                 {"anchor", "fill"},
                                 {"active", false},
                                 {"closesSiblings", true}},
                                {{"kind", "panel"},
                                 {"name", "noMoney"},
                                 {"anchor", "center"},
                                 {"size", {600, 200}},
                                 {"active", false}},
                            }}}),
        UiOperations());
    PanelStack& stack = layout.panels();

    // Lists the names in the fixed order below and not in the order of opening, so expected lists
    // have to follow it.
    Names shown() const {
        Names names;
        for (const char* name : {"mainMenu", "hint", "settingsPanel", "noMoney"})
            if (layout.object(name).activeSelf()) names.push_back(name);
        return names;
    }
};

} // namespace

TEST(PanelStack, OpenPushesBackPopsAndAPageHidesItsSiblingsUntilItCloses) {
    Menus menus;
    PanelStack& stack = menus.stack;
    EXPECT_EQ(menus.shown(), (Names{"mainMenu", "hint"}));
    EXPECT_TRUE(stack.opened().empty()) << "what the layout shows at the start is no opening";

    stack.open("settingsPanel");
    EXPECT_EQ(menus.shown(), (Names{"settingsPanel"}));
    stack.open("noMoney");
    EXPECT_EQ(menus.shown(), (Names{"settingsPanel", "noMoney"})) << "a pop-up leaves the others";
    // A second entry would make the first back below appear to do nothing.
    stack.open("noMoney");
    EXPECT_EQ(stack.opened(), (Names{"settingsPanel", "noMoney"})) << "opening twice stacks once";

    stack.back();
    EXPECT_EQ(menus.shown(), (Names{"settingsPanel"}));
    // The notice was closed by the step before, so it is not among the siblings that return.
    stack.back();
    EXPECT_EQ(menus.shown(), (Names{"mainMenu", "hint"})) << "the page's siblings come back";
    stack.back();
    EXPECT_EQ(menus.shown(), (Names{"mainMenu", "hint"})) << "back with nothing open does nothing";
}

TEST(PanelStack, EnableDisableOperationsMapOntoOpenAndClose) {
    Menus menus;
    PanelStack& stack = menus.stack;
    stack.setOpen("settingsPanel", true);
    stack.setOpen("noMoney", true);
    // Closing works on any entry, not just the top one. The page gives back the siblings it hid,
    // and the notice stays open.
    stack.setOpen("settingsPanel", false); // closed from under the pop-up
    EXPECT_EQ(menus.shown(), (Names{"mainMenu", "hint", "noMoney"}));
    EXPECT_EQ(stack.opened(), (Names{"noMoney"}));

    stack.setOpen("settingsPanel", true);
    // The page has already hidden the hint, so nothing changes on screen now. What changes is that
    // the hint is no longer brought back when the page closes.
    stack.setOpen("hint", false); // a hidden sibling closed on purpose stays closed
    stack.setOpen("settingsPanel", false);
    EXPECT_EQ(menus.shown(), (Names{"mainMenu", "noMoney"}));
    // The main menu was never opened through the stack, yet it counts as open because it is
    // showing.
    EXPECT_TRUE(stack.isOpen("mainMenu"));
    EXPECT_FALSE(stack.isOpen("settingsPanel"));
}

TEST(PanelStack, AnUnknownPanelIsReportedAndChangesNothing) {
    std::vector<std::string> lines;
    // The sink writes into a local list, so the previous one is kept and put back before the test
    // ends.
    Log::Sink previous = Log::setSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    Log::setQuiet(true);
    {
        // The inner block destroys the engine while the capturing sink is still in place.
        Menus menus;
        menus.stack.open("pousePanel");
        menus.stack.close("pousePanel");
        EXPECT_EQ(menus.shown(), (Names{"mainMenu", "hint"}));
        EXPECT_TRUE(menus.stack.opened().empty());
    }
    Log::setQuiet(false);
    Log::setSink(std::move(previous));
    // One line for the failed open and one for the failed close.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("pousePanel"), std::string::npos);
}
