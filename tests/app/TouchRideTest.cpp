// A phone player's ride through the real binary: a thumb holds the on-screen throttle and the
// phone is tilted to steer, as a script of touches and accelerations plays them.
#include "app/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The throttle button of content/ui/ride.json: 220 x 260 reference pixels in the bottom-right
// corner of the 1920 x 1080 screen, inside its 40-pixel safe area.
constexpr float kThrottleX = 1920 - 40 - 220 / 2;
constexpr float kThrottleY = 40 + 260 / 2;

class TouchRide : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-touch");
        data = temp->path() / "data";
        std::filesystem::create_directories(data);
    }

    // The bike at the end of a ride on the test track with this script, steering by tilt or not.
    nlohmann::json rideWith(const std::string& script, bool tiltSteering, const std::string& options = "") {
        const std::string settings = std::string(R"({"qualityLevel":0,"musicVolume":0.0,"calculateMethod":0,)") +
                                     "\"controlMethod\":" + (tiltSteering ? "1" : "0") + R"(,"bikeUpgrades":[]})";
        std::ofstream(data / "prefs.json") << nlohmann::json{{"SettingsSaves", settings}}.dump();
        std::ofstream(temp->path() / "ride.txt") << script;
        GameRun run = runGame("--headless --data-dir " + data.string() + " --scene TestTrack --frames 300 " + options +
                              " --input " + (temp->path() / "ride.txt").string() + " --report -");
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out)["bike"];
    }

    std::unique_ptr<TempFolder> temp;
    std::filesystem::path data;
};

} // namespace

TEST_F(TouchRide, AThumbOnTheThrottleAndATiltRideTheBikeRoundARightHandBend) {
    const std::string thumb =
        "0.5 touch 0 " + std::to_string(kThrottleX) + " " + std::to_string(kThrottleY) + " down\n";
    const std::string tilt = "2.0 accel 0.4 0 0\n3.5 accel 0 0 0\n";
    nlohmann::json straight = rideWith(thumb, true);
    nlohmann::json bend = rideWith(thumb + tilt, true);
    nlohmann::json untilted = rideWith(thumb + tilt, false); // tilt steers only when chosen
    for (const nlohmann::json* bike : {&straight, &bend, &untilted}) {
        EXPECT_GT((*bike)["speed"].get<float>(), 40.0f);
        EXPECT_FALSE((*bike)["crash"].get<bool>());
    }
    EXPECT_GT(straight["position"][2].get<float>(), 40.0f); // along the track, +Z
    EXPECT_NEAR(straight["position"][0].get<float>(), 0.0f, 1.0f);
    EXPECT_GT(bend["position"][0].get<float>(), 10.0f); // off to the right, +X
    EXPECT_GT(bend["forward"][0].get<float>(), 0.5f);
    EXPECT_NEAR(untilted["position"][0].get<float>(), 0.0f, 1.0f);
}

// A headless run draws nothing unless asked for a screenshot, yet lays its controls out for the
// --size it is given: on a phone's wider screen the throttle sits further right, in reference pixels.
TEST_F(TouchRide, AHeadlessRunLaysTheControlsOutForTheScreenSizeItIsGiven) {
    constexpr float kPhoneMargin = (2340.0f - 1920.0f) / 2.0f; // beside the reference canvas
    const std::string thumb =
        "0.5 touch 0 " + std::to_string(kThrottleX + kPhoneMargin) + " " + std::to_string(kThrottleY) + " down\n";
    nlohmann::json phone = rideWith(thumb, false, "--size 2340x1080");
    EXPECT_GT(phone["speed"].get<float>(), 40.0f);
}
