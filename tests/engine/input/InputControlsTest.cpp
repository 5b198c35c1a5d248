// Buttons and keyboard axes fed by controls the game chooses: keys and controller buttons.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using engine::Input;

TEST(InputControls, AButtonFollowsItsKeyAndItsControllerButtonAndItsOwnPresses) {
    Input input;
    input.setButtonControls("Boost", {"Left Shift", "Pad B"});
    // The steps share one Input, so each begins from the state the previous one left and their
    // order matters.
    struct Step {
        const char* what;
        void (*act)(Input&);
        bool held, down, up;
    };
    // The button counts as one press while any of its sources is held: down is reported when the
    // first goes down and up when the last is let go. Adding the pad to a held key therefore
    // reports neither.
    const Step steps[] = {
        {"key", [](Input& i) { i.queueKey("Left Shift", true); }, true, true, false},
        {"and the pad", [](Input& i) { i.queueButton("Pad B", true); }, true, false, false},
        {"key let go, pad held", [](Input& i) { i.queueKey("Left Shift", false); }, true, false, false},
        {"pad let go", [](Input& i) { i.queueButton("Pad B", false); }, false, false, true},
        {"pressed itself", [](Input& i) { i.queueButton("Boost", true); }, true, true, false},
        {"let go itself", [](Input& i) { i.queueButton("Boost", false); }, false, false, true},
    };
    for (const Step& step : steps) {
        step.act(input);
        // Queued events take effect only here, and this call also fixes which down and up changes
        // belong to the frame.
        input.beginFrame(0.02f);
        EXPECT_EQ(input.getButton("Boost"), step.held) << step.what;
        EXPECT_EQ(input.getButtonDown("Boost"), step.down) << step.what;
        EXPECT_EQ(input.getButtonUp("Boost"), step.up) << step.what;
    }
    // Setting controls replaces the earlier list and does not add to it.
    input.setButtonControls("Boost", {"X"}); // rebound: the old key does nothing
    input.queueKey("Left Shift", true);
    input.beginFrame(0.02f);
    EXPECT_FALSE(input.getButton("Boost"));
}

TEST(InputControls, LetGoAndPressedAgainWithinAFramePressesTheButtonAgain) {
    Input input;
    input.setButtonControls("Shift Up", {"PageUp"});
    // The control was given as "PageUp" and the event says "page up"; names have to match whatever
    // their case and spacing.
    input.queueKey("page up", true);
    input.beginFrame(0.02f);
    input.queueKey("page up", false);
    // Both events fall in one frame and leave the key held, as it was before. Comparing only the
    // state at the two frame ends would miss the second press.
    input.queueKey("page up", true);
    input.beginFrame(0.02f);
    EXPECT_TRUE(input.getButtonDown("Shift Up"));
    EXPECT_TRUE(input.getButton("Shift Up"));
}

TEST(InputControls, AnAxisEasesTowardTheButtonsOfItsDirections) {
    Input input;
    input.setButtonControls("Throttle", {"Up", "Pad X"});
    input.setButtonControls("Brake", {"Down"});
    // The negative direction comes first, so Brake pulls toward -1 and Throttle toward +1. The
    // entries are button names, and each button brings its own keys and pad buttons along.
    input.setAxisControls("Vertical", {"Brake"}, {"Throttle"});
    input.queueButton("Pad X", true);
    input.beginFrame(0.1f);
    EXPECT_NEAR(input.getAxis("Vertical"), 0.3f, 1e-5f); // eased, 3 units a second
    // The raw value skips the easing and jumps straight to the full direction.
    EXPECT_EQ(input.getAxisRaw("Vertical"), 1.0f);
    input.queueKey("Down", true); // both: they cancel
    input.beginFrame(0.1f);
    EXPECT_EQ(input.getAxisRaw("Vertical"), 0.0f);
    input.queueKey("W", true); // no longer a control of it
    input.queueButton("Pad X", false);
    input.beginFrame(0.1f);
    // Pad X is released and Down still held, so only Brake acts. Had W still driven the axis, the
    // two would cancel to 0.
    EXPECT_EQ(input.getAxisRaw("Vertical"), -1.0f);
}

TEST(InputControls, WhatWasPressedThisFrameAsTheBackEndNamedIt) {
    Input input;
    input.queueKey("Left Shift", true);
    input.queueButton("Pad Y", true);
    input.queueButton("Jump", true); // a named button, not the controller's
    input.beginFrame(0.02f);
    // The name keeps the spelling that was queued, although getKey below accepts it in lower case.
    EXPECT_EQ(input.keysPressed(), std::vector<std::string>{"Left Shift"});
    EXPECT_EQ(input.controllerButtonsPressed(), std::vector<std::string>{"Pad Y"});
    EXPECT_TRUE(input.getKey("left shift"));
    // With no new events both lists empty, since they cover a single frame even while the key
    // stays held.
    input.beginFrame(0.02f);
    EXPECT_TRUE(input.keysPressed().empty());
    EXPECT_TRUE(input.controllerButtonsPressed().empty());
}
