// The controls page through the real binary: one run where a player's clicks and a press of a
// controller button rebind the throttle in the garage, then ride into the world on that button.
#include "app/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

    // The garage's settings, the controls page, the throttle's line, X; then into the world on X.
    const std::filesystem::path tour = std::filesystem::path(MOTOROAM_TESTS_DIR) / "tours/rebind_pad_throttle.txt";
    const GameRun ride = runGame(data + " --frames 420 --input " + tour.string() + " --report -");
    ASSERT_EQ(ride.status, 0) << ride.err;
    const json report = json::parse(ride.out);
    EXPECT_EQ(report["scene"], "Freeroam");
    EXPECT_GT(report["bike"]["speed"].get<float>(), 20.0f) << "four seconds on the rebound button";
    EXPECT_EQ(report["controls"]["bindings"]["throttle"]["pad"], "Pad X");
    EXPECT_EQ(report["controls"]["bindings"]["throttle"]["key"], "W");
}
