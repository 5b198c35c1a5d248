// The garage played through the binary from crafted stores, by a script that presses its controls
// by name: browsing to a locked bike and buying it, a purchase short of money, the rate-us dialog,
// and a level button that takes a challenge into the world.
#include "app/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace {

// The index the garage reports one step to the right of bike 0.
constexpr int kDustDevil = 1;
constexpr int kDustDevilPrice = 15000;
// The number that stands in saves and reports for the type the level buttons call DriftX.
constexpr int kDriftX = 3;

// A test crafts a store, then calls play() one or more times. Each call is a new process on the
// same data folder, so what one run saves is what the next one starts from, until craftStore()
// overwrites it.
class GarageRun : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-garage");
        data = temp->path() / "data";
        // Needed before craftStore(), since an ofstream does not create missing folders.
        std::filesystem::create_directories(data);
    }

    // A store as a player's device holds it: bike 0 owned and ridden, this much money, and the
    // counters given.
    void craftStore(int dollars, int gold, const nlohmann::json& counters = nlohmann::json::object()) {
        // The extra braces round the bike make bikeSaves an array holding one object, not the
        // object itself.
        nlohmann::json saves = {{"currency_dollars", dollars},
                                {"currency_gold", gold},
                                {"bikeSaves",
                                 {{{"index", 0},
                                   {"purchased", true},
                                   {"selected", true},
                                   {"bikeStats", {{"offroadStat", 0}, {"speedStat", 0}, {"handlingStat", 0}}},
                                   {"colorBody", "#00FF82"},
                                   {"colorWheels", "#00FF82"}}}},
                                {"questSaves", nlohmann::json::array()},
                                {"rewardCheckpointsSaves", nlohmann::json::array()}};
        // Types 0 to 5 each get an entry at level 1 with nothing completed, so no test begins with
        // progress.
        for (int type = 0; type < 6; ++type)
            saves["questSaves"].push_back(
                {{"type", type}, {"currentLvl", 1}, {"completedLvls", nlohmann::json::array()}});
        // The counters lie beside "Saves" at the top level. The saves themselves are JSON text
        // inside a JSON string, which is why dump() is called twice: once for the inner text, once
        // for the whole store.
        nlohmann::json store = counters;
        store["Saves"] = saves.dump();
        std::ofstream(data / "prefs.json") << store.dump();
    }

    // The garage run for `seconds` with this script; the report at its end.
    nlohmann::json play(const std::string& script, double seconds) {
        // Numbered so that a later run in the same test does not overwrite an earlier script.
        const std::filesystem::path input = temp->path() / ("script" + std::to_string(++runs) + ".txt");
        std::ofstream(input) << script;
        // Seconds are turned into frames at 60 a second, so 6.5 gives 390. `seconds` has to
        // outlast the script's last command by enough for its effect to show in the report.
        last = runGame("--headless --scene MainGarage --data-dir " + data.string() + " --input " + input.string() +
                       " --frames " + std::to_string(static_cast<int>(seconds * 60)) + " --report -");
        // ASSERT_EQ cannot be used in a function that returns a value, so a failed run is recorded
        // and parsing still goes ahead; it throws if there was no report.
        EXPECT_EQ(last.status, 0) << last.err;
        return nlohmann::json::parse(last.out);
    }

    static bool panelOpen(const nlohmann::json& report, const std::string& panel) {
        const auto& ui = report["ui"];
        return std::find(ui.begin(), ui.end(), panel) != ui.end();
    }
    // Matches the stored "index" field, not the position in the array. A bike without an entry
    // comes back as JSON null, which callers can test with is_null().
    static nlohmann::json bikeEntry(const nlohmann::json& report, int index) {
        for (const auto& bike : report["saves"]["bikeSaves"])
            if (bike["index"] == index) return bike;
        return nullptr;
    }

    std::unique_ptr<TempFolder> temp;
    std::filesystem::path data;
    GameRun last{};
    int runs = 0;
};

} // namespace

TEST_F(GarageRun, BrowsingRightShowsTheLockedBikeAndEnoughCashBuysIt) {
    craftStore(20000, 3);
    nlohmann::json report = play("0.3 click ToggleNextCar:right\n", 1.0);
    EXPECT_TRUE(panelOpen(report, "lockPanel"));
    EXPECT_EQ(report["garage"]["index"], kDustDevil);
    EXPECT_EQ(report["garage"]["lock"]["price"], std::to_string(kDustDevilPrice));
    EXPECT_EQ(report["garage"]["lock"]["icon"], "cash");
    EXPECT_EQ(report["texts"]["priceForBike"], std::to_string(kDustDevilPrice));

    // The garage is started anew, so the script has to browse to the bike again before buying.
    // 20000 less 15000 leaves 5000, and the 3 gold stay untouched.
    report = play("0.3 click ToggleNextCar:right\n0.6 click BuyNewBike\n", 1.0);
    EXPECT_EQ(report["saves"]["currency_dollars"], 20000 - kDustDevilPrice);
    EXPECT_EQ(report["saves"]["currency_gold"], 3);
    EXPECT_EQ(report["texts"]["currentCurrency_Dollars"], std::to_string(20000 - kDustDevilPrice));
    const nlohmann::json bought = bikeEntry(report, kDustDevil);
    ASSERT_FALSE(bought.is_null());
    EXPECT_EQ(bought["purchased"], true);
    EXPECT_EQ(bought["selected"], true);
    // Buying also moves the selection, so the bike ridden before must have lost it.
    EXPECT_EQ(bikeEntry(report, 0)["selected"], false);
    EXPECT_FALSE(panelOpen(report, "lockPanel"));
    EXPECT_FALSE(panelOpen(report, "noMoney"));
}

TEST_F(GarageRun, TooLittleCashShowsTheNoticeAndLeavesTheStoreAsItWas) {
    // One dollar short, the closest case that must still be refused.
    craftStore(kDustDevilPrice - 1, 0);
    // The baseline comes from a report, not from the crafted JSON, so both sides of the comparison
    // have been through the game's own loading and reporting.
    const nlohmann::json before = play("", 0.2)["saves"];
    const nlohmann::json report = play("0.3 click ToggleNextCar:right\n0.6 click BuyNewBike\n", 1.0);
    EXPECT_TRUE(panelOpen(report, "noMoney"));
    EXPECT_TRUE(panelOpen(report, "lockPanel"));
    EXPECT_EQ(report["saves"], before);
}

TEST_F(GarageRun, TheRateUsDialogTakesFourStarsOnceAndForAll) {
    // With this counter at 2 the dialog is expected on entry. The first run leaves it unanswered,
    // so the second finds it open again and can click it.
    craftStore(0, 0, {{"LevelsDone", 2}});
    nlohmann::json report = play("", 0.2);
    EXPECT_TRUE(panelOpen(report, "rateUs")) << "offered at garage entry";

    report = play("0.3 click RateStar:4\n0.5 click RateUsYes\n", 1.5);
    EXPECT_FALSE(panelOpen(report, "rateUs"));
    EXPECT_EQ(report["prefs"]["UserRatedUs"], 4);
    EXPECT_EQ(report["prefs"]["RateUs"], 0);
    EXPECT_EQ(report["prefs"]["RateUs_AppStore"], 1);
    // `last` holds the run that answered the dialog; the next play() replaces it, so this check
    // has to come first.
    EXPECT_NE(last.err.find("open address (local): https://"), std::string::npos) << last.err;

    // No new store is crafted here: the run must find the rating saved by the one before.
    report = play("", 0.2);
    EXPECT_FALSE(panelOpen(report, "rateUs")) << "rated: never again";
}

TEST_F(GarageRun, ALevelButtonTakesItsChallengeIntoTheWorld) {
    craftStore(0, 0);
    // The button names the type in words and the report gives it as a number, so DriftX:2 is
    // expected as type 3 with questIndex 2.
    const nlohmann::json report = play("0.3 click EnableDisablePlayPanel\n0.6 click SetLevelIndex:DriftX:2\n", 2.0);
    EXPECT_EQ(report["scene"], "Freeroam");
    EXPECT_EQ(report["quests"]["offered"], nlohmann::json({{"type", kDriftX}, {"questIndex", 2}}));
    EXPECT_TRUE(panelOpen(report, "questPanel"));
    EXPECT_TRUE(report["garage"].is_null());
}

TEST_F(GarageRun, BackInTheGarageTrafficOffersThePendingChallengeAgainAndFreeRideNothing) {
    struct Case {
        const char* entry;
        int playMode;
        bool traffic;
        bool offered;
    };
    // Both cases take the same challenge first; what differs is the button used to enter the world
    // the second time.
    const Case cases[] = {{"EnterTrafficMode", 0, true, true}, {"EnterFreeMode", 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Rewrites prefs.json, so the second case does not start from what the first one saved.
        craftStore(0, 0);
        // The challenge goes into the world at 0.6 s, ChangeLevel returns to the garage at 2.0 s,
        // and the entry button is pressed at 3.8 s. The gaps leave time for the scene changes, and
        // the last 2.7 s for traffic to appear.
        const nlohmann::json report =
            play("0.3 click EnableDisablePlayPanel\n0.6 click SetLevelIndex:DriftX:2\n2.0 click ChangeLevel\n"
                 "3.5 click EnableDisablePlayPanel\n3.8 click " +
                     std::string(c.entry) + "\n",
                 6.5);
        EXPECT_EQ(report["scene"], "Freeroam");
        EXPECT_EQ(report["playMode"], c.playMode);
        // Compares whether there are cars at all, not how many, so the check does not hang on a
        // traffic count.
        EXPECT_EQ(report["traffic"]["activeCars"].get<int>() > 0, c.traffic);
        EXPECT_EQ(panelOpen(report, "questPanel"), c.offered);
        if (c.offered) EXPECT_EQ(report["quests"]["offered"], nlohmann::json({{"type", kDriftX}, {"questIndex", 2}}));
        else EXPECT_TRUE(report["quests"]["offered"].is_null());
    }
}
