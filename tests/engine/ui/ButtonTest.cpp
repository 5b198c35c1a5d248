/*
 * Clicks buttons in code, without pointer input, and counts which listeners run. One test goes
 * through the states of the button, its parent and the group above it that decide whether a click
 * is delivered. The other follows the listener list through two clicks, including its clearing in
 * the middle of the first.
 */
#include "engine/ui/Button.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/FadingGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(Button, ClickReachesTheListenersOnlyWhenItTakesInput) {
    struct Case {
        const char* name;
        void (*prepare)(GameObject& parent, Button& button);
        bool delivered;
    };
    // The last row is the exception to note: a group faded to alpha 0 still lets clicks through,
    // because only its interactable flag blocks input.
    const Case cases[] = {
        {"ready", [](GameObject&, Button&) {}, true},
        {"not interactable", [](GameObject&, Button& b) { b.setInteractable(false); }, false},
        {"object inactive", [](GameObject&, Button& b) { b.gameObject().setActive(false); }, false},
        {"parent inactive", [](GameObject& p, Button&) { p.setActive(false); }, false},
        {"component disabled", [](GameObject&, Button& b) { b.setEnabled(false); }, false},
        {"group above not interactable",
         [](GameObject& p, Button&) { p.addComponent<FadingGroup>().setInteractable(false); }, false},
        {"group above transparent", [](GameObject& p, Button&) { p.addComponent<FadingGroup>().setAlpha(0.0f); }, true},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that a disabled parent or an added group cannot carry
        // over into the next one.
        Engine engine;
        auto& parent = createObject("panel");
        auto& button = createObject("button", &parent.transform()).addComponent<Button>();
        int clicks = 0;
        button.onClick().addListener([&clicks] { ++clicks; });
        // The listener is added before the state changes, so a count of 0 means the click was held
        // back and not that nobody was listening.
        c.prepare(parent, button);
        button.click();
        EXPECT_EQ(clicks, c.delivered ? 1 : 0) << c.name;
    }
}

TEST(Button, ListenersRunInOrderAndCanBeRemoved) {
    Engine engine;
    auto& button = createObject("button").addComponent<Button>();
    std::vector<int> calls;
    button.onClick().addListener([&calls] { calls.push_back(1); });
    // A listener that clears the list still lets the others of this click run.
    button.onClick().addListener([&calls, &button] {
        calls.push_back(2);
        button.onClick().removeAllListeners();
    });
    button.onClick().addListener([&calls] { calls.push_back(3); });
    button.click();
    // The third listener still ran after the second had emptied the list, and the order is that of
    // adding.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // The list is empty by now, so this click adds nothing and the count stays at 3.
    button.click();
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(button.onClick().listenerCount(), 0u);
}
