// The controls page through the real binary: one run where a player's clicks and a press of a
// controller button rebind the throttle in the garage, then ride into the world on that button.
#include "app/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

using nlohmann::json;

TEST(ControlsRun, ThrottleReboundToAControllerButtonInTheGarageRidesTheWorld) {
    TempFolder temp("motoroam-controls");
    const std::filesystem::path script = temp.path() / "script.txt";
    const std::string data = "--headless --data-dir " + (temp.path() / "data").string();

    std::ofstream(script) << "0.0 button Pad X down\n";
    const GameRun before = runGame(data + " --scene TestTrack --frames 180 --input " + script.string() + " --report -");
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_LT(json::parse(before.out)["bike"]["speed"].get<float>(), 1.0f) << "X does nothing yet";

    std::ofstream(script)
        << "0.3 click EnableDisableSettingsMenu\n0.5 click EnableDisableControlsMenu\n"
           "0.8 click RebindPad:throttle\n1.0 button Pad X down\n1.1 button Pad X up\n"
           "1.3 click ReturnToMainMenu\n1.5 click ReturnToMainMenu\n1.7 click EnableDisablePlayPanel\n"
           "1.9 click EnterFreeMode\n"
           "3.2 button Pad X down\n";
    const GameRun ride = runGame(data + " --frames 420 --input " + script.string() + " --report -");
    ASSERT_EQ(ride.status, 0) << ride.err;
    const json report = json::parse(ride.out);
    EXPECT_EQ(report["scene"], "Freeroam");
    EXPECT_GT(report["bike"]["speed"].get<float>(), 20.0f) << "four seconds on the rebound button";
    const json stored =
        json::parse(json::parse(readText(temp.path() / "data" / "prefs.json"))["ControlSaves"].get<std::string>());
    EXPECT_EQ(stored["bindings"]["throttle"]["pad"], "Pad X");
    EXPECT_EQ(stored["bindings"]["throttle"]["key"], "W");
}
