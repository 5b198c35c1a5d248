/*
 * Checks how toggles in a group switch each other off and how a single toggle answers clicks.
 * Choices builds three grouped toggles whose listeners write to one shared log, so a test can
 * compare both the final states and the order of the events. The calls take effect at once; a
 * frame is run just where a destroyed toggle has to leave its group.
 */
#include "engine/ui/ToggleGroup.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A group of three toggles a, b, c that log their change events as "a+" and "b-".
struct Choices {
    // The scene owns the group and the toggles; these are plain pointers, valid while the test's
    // Engine lives.
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;

    // Creates objects in the current scene, so an Engine must be declared before a Choices.
    Choices() {
        auto& panel = createObject("choices");
        group = &panel.addComponent<ToggleGroup>();
        for (const char* name : {"a", "b", "c"}) {
            auto& toggle = createObject(name, &panel.transform()).addComponent<Toggle>();
            toggle.setGroup(group);
            // The listener keeps this, so a Choices must stay where it was built and not be copied
            // or moved. The captured name points at a string literal, which outlives it.
            toggle.onValueChanged().addListener(
                [this, name](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
    }
    std::vector<bool> states() const {
        std::vector<bool> on;
        for (const Toggle* t : toggles) on.push_back(t->isOn());
        return on;
    }
};

} // namespace

TEST(ToggleGroup, TurningOneOnTurnsTheOthersOff) {
    Engine engine;
    Choices choices;
    choices.toggles[0]->setIsOn(true);
    choices.toggles[2]->setIsOn(true);
    EXPECT_EQ(choices.states(), (std::vector<bool>{false, false, true}));
    // The toggle that loses its place reports "a-" before the new one reports "c+", so a listener
    // to "c+" finds the others already off.
    EXPECT_EQ(choices.events, (std::vector<std::string>{"a+", "a-", "c+"}));
    EXPECT_EQ(choices.group->activeToggles(), std::vector<Toggle*>{choices.toggles[2]});

    // Silently, the rule still holds.
    choices.events.clear();
    // Neither side speaks: b goes on and c is forced off, yet both events are withheld.
    choices.toggles[1]->setIsOnWithoutNotify(true);
    EXPECT_EQ(choices.states(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(choices.events.empty());
}

TEST(ToggleGroup, KeepsItsLastToggleOnUnlessSwitchingOffIsAllowed) {
    Engine engine;
    Choices choices;
    choices.toggles[1]->setIsOn(true);
    choices.events.clear();

    // Setting and clicking are both refused for the last toggle that is on, and a refused change
    // sends no event.
    choices.toggles[1]->setIsOn(false);
    choices.toggles[1]->click();
    EXPECT_TRUE(choices.toggles[1]->isOn());
    EXPECT_TRUE(choices.events.empty());

    // Switching every toggle off, then one on, leaves exactly that one on.
    for (Toggle* toggle : choices.toggles) toggle->setIsOn(false);
    // The loop above left b on, since it was the last one; turning a on is what releases it.
    choices.toggles[0]->setIsOn(true);
    EXPECT_EQ(choices.states(), (std::vector<bool>{true, false, false}));

    choices.group->setAllowSwitchOff(true);
    choices.toggles[0]->click();
    EXPECT_FALSE(choices.group->anyTogglesOn());
}

TEST(ToggleGroup, JoiningWhileOnAndLeaving) {
    Engine engine;
    Choices choices;
    choices.toggles[0]->setIsOn(true);
    auto& extra = createObject("d").addComponent<Toggle>();
    extra.setIsOn(true);
    // The newcomer wins: joining while on turns a off, just as switching it on inside the group
    // would.
    extra.setGroup(choices.group);
    EXPECT_FALSE(choices.toggles[0]->isOn());
    EXPECT_EQ(choices.group->toggles().size(), 4u);

    // Once out of the group, the toggle keeps its state when c goes on.
    extra.setGroup(nullptr);
    choices.toggles[2]->setIsOn(true);
    EXPECT_TRUE(extra.isOn());

    destroy(choices.toggles[1]->gameObject());
    engine.frame(0.02f);
    EXPECT_EQ(choices.group->toggles(), (std::vector<Toggle*>{choices.toggles[0], choices.toggles[2]}));
}

TEST(Toggle, ClickFlipsOnlyWhenItTakesInput) {
    Engine engine;
    auto& toggle = createObject("toggle").addComponent<Toggle>();
    std::vector<bool> events;
    toggle.onValueChanged().addListener([&events](bool on) { events.push_back(on); });
    toggle.click();
    toggle.click();
    toggle.setInteractable(false);
    toggle.click();
    // Made interactable again so that the inactive object alone blocks the next click.
    toggle.setInteractable(true);
    toggle.gameObject().setActive(false);
    toggle.click();
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    // Code may still set it while the player cannot.
    toggle.setIsOn(true);
    EXPECT_TRUE(toggle.isOn());
}
