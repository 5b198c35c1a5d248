// The garage's upgrade, paint and settings panels through the real binary, each run starting from
// the store the last one left: a player's clicks, then the ride that follows.
#include "app/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using nlohmann::json;

// 480 frames at 60 a second make the 8 s. The count sits between two limits: with many more frames
// the stock bike could also reach 100 and the "before" check would fail, with fewer the upgraded
// one might not get there.
constexpr int kThrottleFrames = 480; // 8 s: the Scout reaches 100 only with its engine upgraded
constexpr float kHundred = 100.0f;

} // namespace

// Each test plays several runs of the game over one data folder, so prefs.json is all that passes
// from one run to the next and the order of the calls matters. setCash edits that file between
// runs, run plays a script and returns the report.
class GarageShopRun : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-shop");
        data = temp->path() / "data";
        // Has to come before setCash, since an ofstream doesn't create missing folders.
        std::filesystem::create_directories(data);
        setCash(2000);
    }

    // The stored progress with a new cash balance, the rest as the last run left it.
    void setCash(int cash) {
        json store =
            std::filesystem::exists(data / "prefs.json") ? json::parse(readText(data / "prefs.json")) : json::object();
        // Saves is a string that itself holds JSON, so it is parsed a second time here and dumped
        // back to a string below. Without a record yet, a seed with bike 0 owned and selected
        // stands in.
        json saves = store.contains("Saves") ? json::parse(store["Saves"].get<std::string>())
                                             : json::parse(R"({"currency_dollars":0,"currency_gold":0,"bikeSaves":[
                        {"index":0,"purchased":true,"selected":true,
                         "bikeStats":{"offroadStat":0,"speedStat":0,"handlingStat":0},
                         "colorBody":"#00FF82","colorWheels":"#00FF82"}],
                        "questSaves":[],"rewardCheckpointsSaves":[]})");
        saves["currency_dollars"] = cash;
        store["Saves"] = saves.dump();
        std::ofstream(data / "prefs.json") << store.dump();
    }

    // The status check doesn't stop the test, so a run that fails without printing a report goes
    // on to throw in the parse, which also fails the test.
    json run(const std::string& scene, int frames, const std::string& script) {
        std::ofstream(temp->path() / "script.txt") << script;
        GameRun game =
            runGame("--headless --data-dir " + data.string() + " --scene " + scene + " --frames " +
                    std::to_string(frames) + " --input " + (temp->path() / "script.txt").string() + " --report -");
        EXPECT_EQ(game.status, 0) << game.err;
        return json::parse(game.out);
    }
    // W is never let go in the script, so the speed is read with the throttle still held.
    float speedAfterThrottle() {
        return run("TestTrack", kThrottleFrames, "0.0 key W down\n")["bike"]["speed"].get<float>();
    }
    // Gives a null json when no line matches bike 0 and part 0, so callers check is_null before
    // reading fields.
    static json engineLine(const json& report) {
        for (const json& line : report["settings"]["bikeUpgrades"])
            if (line["bikeIndex"] == 0 && line["partType"] == 0) return line;
        return nullptr;
    }

    std::unique_ptr<TempFolder> temp;
    std::filesystem::path data;
};

TEST_F(GarageShopRun, AnEngineLevelBoughtWithExactly2000MakesTheBikeFasterOnTheRoad) {
    const float before = speedAfterThrottle();
    // The panel is opened half a second before the buy click, and 90 frames (1.5 s) leave another
    // half second for the purchase to show in the report.
    const json garage = run("MainGarage", 90, "0.5 click EnableDisableUpgradeMenu\n1.0 click BuyBikeUpgrade:0\n");
    EXPECT_EQ(garage["saves"]["currency_dollars"], 0);
    // The seed stores a speedStat of 0, so the 120 under the raise comes from the game, not from
    // setCash.
    EXPECT_EQ(garage["saves"]["bikeSaves"][0]["bikeStats"]["speedStat"], 130) << "the Scout's 120, raised by 10";
    const json line = engineLine(garage);
    ASSERT_FALSE(line.is_null());
    EXPECT_EQ(line["lvl"], 1);
    EXPECT_EQ(line["priceForUpdate"], 4000);
    EXPECT_EQ(garage["texts"]["engineLvlText"], "1");
    EXPECT_EQ(garage["texts"]["enginePriceText"], "4000");

    // Same script as the first ride, now over the store the garage run left, so the upgrade is the
    // difference between the two speeds.
    const float after = speedAfterThrottle();
    EXPECT_LT(before, kHundred);
    EXPECT_GE(after, kHundred) << "after 8 s of throttle: " << before << " before, " << after << " after";
}

TEST_F(GarageShopRun, APaidRedBodyIsStoredWithItsAlphaAndKeptAfterARestart) {
    setCash(5000);
    const json paid = run("MainGarage", 120,
                          "0.5 click EnableDisableRepaintMenu\n1.0 click pickerPalette:0\n1.3 click RepaintBike\n"
                          "1.6 click ReturnToMainMenu\n");
    EXPECT_EQ(paid["saves"]["currency_dollars"], 0);
    EXPECT_EQ(paid["saves"]["bikeSaves"][0]["colorBody"], "#FF0000FF");
    // The seed's wheels were #00FF82, so this value was written by the game, although the script
    // picked no rim colour.
    EXPECT_EQ(paid["saves"]["bikeSaves"][0]["colorWheels"], "#2B2B2BFF") << "the rims as they were, committed";
    // With an empty script, the red can only come from the stored file.
    const json again = run("MainGarage", 30, "");
    EXPECT_EQ(again["saves"]["bikeSaves"][0]["colorBody"], "#FF0000FF");
}

TEST_F(GarageShopRun, MilesAndHighChosenAndClosedAreStoredAndTheNextRideSaysMiH) {
    // The number after the colon picks the entry: 1 in the counter list and 2 in the quality list,
    // the same numbers the report gives back below.
    const json garage = run("MainGarage", 120,
                            "0.5 click EnableDisableSettingsMenu\n0.8 click counterSettingsList:1\n"
                            "1.0 click qualitySettingsList:2\n1.4 click ReturnToMainMenu\n");
    EXPECT_EQ(garage["settings"]["calculateMethod"], 1);
    EXPECT_EQ(garage["settings"]["qualityLevel"], 2);
    const json ride = run("TestTrack", 30, "");
    EXPECT_EQ(ride["texts"]["speedUnitText"], "mi/h");
    EXPECT_EQ(ride["quality"]["name"], "High") << "the stored level applied at start";
}
