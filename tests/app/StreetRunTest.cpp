// Street runs played through the binary from a fresh data folder, by script: the offer, the boxes
// collected by spawning onto them or by riding at full throttle, the win and its pay; the clock
// run out and the restart; seconds bought for gold.
#include "app/GameRun.h"
#include "engine/content/ContentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr double kStart = 1.0;            // when the script presses START, standing in the marker
constexpr double kRunning = kStart + 4.0; // the countdown is over
constexpr double kBoxInterval = 0.5;      // between spawns onto boxes
constexpr int kFramesPerSecond = 60;

// "x,y,z,yaw" for the spawn verb, a little above the authored ground point.
std::string spawnAt(const nlohmann::json& point, float yaw) {
    std::ostringstream text;
    text << point[0].get<float>() << ',' << point[1].get<float>() + 0.5f << ',' << point[2].get<float>() << ',' << yaw;
    return text.str();
}

bool lists(const nlohmann::json& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

class StreetRun : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-street");
        levels = engine::ContentFile::load("quests/streetx.json")["levels"];
    }

    // The report of a run of `seconds` from a fresh folder: the script begins at task 0's marker.
    nlohmann::json play(const std::string& script, double seconds, const std::string& options = "",
                        const nlohmann::json* task = nullptr) {
        const nlohmann::json& at = task ? *task : first();
        const std::filesystem::path folder = temp->path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "script.txt")
            << "0.5 spawn " << spawnAt(at["waypoint"]["at"], at["waypoint"]["yaw"]) << '\n'
            << kStart << " click StartQuestEvent\n"
            << script;
        GameRun run = runGame("--headless --scene Freeroam --mode free " + options + " --data-dir " + folder.string() +
                              " --input " + (folder / "script.txt").string() + " --frames " +
                              std::to_string(static_cast<int>(seconds * kFramesPerSecond)) + " --report -");
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    const nlohmann::json& first() const { return levels[0]["tasks"][0]; }
    // Spawns onto the first `count` paying boxes of task 0, one by one, once the clock runs.
    std::string ontoPayingBoxes(int count) const {
        std::ostringstream script;
        double time = kRunning;
        for (const auto& box : first()["boxes"]) {
            if (count == 0) break;
            if (box["points"].get<int>() <= 0) continue;
            script << time << " spawn " << spawnAt(box["at"], first()["start"]["yaw"]) << '\n';
            time += kBoxInterval;
            --count;
        }
        return script.str();
    }
    int paying(const nlohmann::json& task) const {
        int boxes = 0;
        for (const auto& box : task["boxes"]) boxes += box["points"].get<int>() > 0;
        return boxes;
    }

    std::unique_ptr<TempFolder> temp;
    nlohmann::json levels;
    int runs = 0;
};

TEST_F(StreetRun, TheRunShowsItsBoxesClockAndPointsAndCollectedBoxesFillTheBar) {
    nlohmann::json report = play("", kStart + 0.5);
    EXPECT_EQ(report["texts"]["timerNumberText"], "3");
    const nlohmann::json& course = report["quests"]["course"];
    EXPECT_EQ(course["type"], 2);
    EXPECT_EQ(course["boxes"].size(), first()["boxes"].size());
    EXPECT_EQ(course["boxes"][0]["position"], first()["boxes"][0]["at"]);
    EXPECT_EQ(course["target"], first()["maxPoints"]);
    EXPECT_EQ(course["timeLeft"], first()["maxTime"]);
    EXPECT_TRUE(lists(report["ui"], "streetXHud"));
    EXPECT_TRUE(lists(report["ui"], "GetTireForGold"));
    EXPECT_EQ(report["texts"]["maxScoreText"], std::to_string(first()["maxPoints"].get<int>()));

    report = play(ontoPayingBoxes(2), kRunning + 2 * kBoxInterval);
    EXPECT_EQ(report["quests"]["course"]["score"], 100);
    EXPECT_EQ(report["quests"]["course"]["reached"], 2);
    EXPECT_EQ(report["quests"]["course"]["boxes"].size(), first()["boxes"].size() - 2);
    EXPECT_EQ(report["texts"]["scoreText"], "100");
    EXPECT_EQ(report["texts"]["procentScoreText"], std::to_string(100 * 100 / first()["maxPoints"].get<int>()));
    EXPECT_TRUE(report["quests"]["course"]["running"]);
}

TEST_F(StreetRun, CollectingBoxesToTheTargetWinsAndPaysTheLevelsReward) {
    const int needed = first()["maxPoints"].get<int>() / 50;
    const nlohmann::json report = play(ontoPayingBoxes(needed), kRunning + needed * kBoxInterval + 0.5);
    const int reward = levels[0]["reward"].get<int>();
    EXPECT_TRUE(lists(report["ui"], "winPanel"));
    EXPECT_FALSE(lists(report["ui"], "streetXHud"));
    EXPECT_EQ(report["texts"]["rewardWinLable"], std::to_string(reward));
    EXPECT_EQ(report["saves"]["currency_dollars"], reward);
    EXPECT_EQ(report["saves"]["questSaves"][2]["completedLvls"], nlohmann::json::array({0}));
    EXPECT_EQ(report["prefs"]["LevelsDone"], 1);
    EXPECT_FALSE(report["quests"]["running"]);
    EXPECT_TRUE(report["quests"]["course"].is_null());
    int streetMarkers = 0;
    for (const auto& marker : report["quests"]["markers"])
        if (marker["type"] == 2) {
            ++streetMarkers;
            EXPECT_NE(marker["questIndex"], 0) << "the won task has no marker";
        }
    EXPECT_EQ(streetMarkers, static_cast<int>(levels[0]["tasks"].size()) - 1);
}

// Bike 0 wins every first-level run by holding the throttle from the start: the boxes lie along its lane.
TEST_F(StreetRun, BikeZeroWinsEveryFirstLevelRunAtFullThrottle) {
    for (const auto& task : levels[0]["tasks"]) {
        const std::string ride = std::to_string(kStart + 3.6) + " key W down\n";
        const nlohmann::json report = play(ride, kStart + 3.5 + task["maxTime"].get<double>() + 1.0, "", &task);
        // Riding on at full throttle after the win may end in the sea and a reloaded world, so the
        // win is read from what it stored rather than from its panel.
        EXPECT_EQ(report["bike"]["index"], 0);
        EXPECT_EQ(report["saves"]["questSaves"][2]["completedLvls"].size(), 1u) << task["waypoint"].dump();
        EXPECT_EQ(report["saves"]["currency_dollars"], levels[0]["reward"].get<int>());
    }
}

TEST_F(StreetRun, TheClockRunningOutLosesAndRestartGivesAFreshCourse) {
    const double out = kStart + 3.5 + first()["maxTime"].get<double>() + 1.0;
    nlohmann::json report = play(ontoPayingBoxes(1), out);
    EXPECT_TRUE(lists(report["ui"], "lostPanel"));
    EXPECT_EQ(report["texts"]["timerText"], "0");
    EXPECT_EQ(report["quests"]["course"]["timeLeft"], 0.0) << "as the clock shows";
    EXPECT_EQ(report["saves"]["currency_dollars"], 0);
    EXPECT_EQ(report["saves"]["questSaves"][2]["completedLvls"], nlohmann::json::array());
    EXPECT_FALSE(report["quests"]["running"]);
    EXPECT_FALSE(report["quests"]["course"]["running"]);
    EXPECT_EQ(report["quests"]["course"]["score"], 50);
    EXPECT_TRUE(report["quests"]["markers"].empty());

    report = play(ontoPayingBoxes(1) + std::to_string(out) + " click RestartChallangeLevel\n", out + 0.4);
    EXPECT_FALSE(lists(report["ui"], "lostPanel"));
    const nlohmann::json& course = report["quests"]["course"];
    EXPECT_TRUE(report["quests"]["running"]);
    EXPECT_EQ(course["timeLeft"], first()["maxTime"]);
    EXPECT_EQ(course["score"], 0);
    EXPECT_EQ(course["boxes"].size(), first()["boxes"].size());
    EXPECT_EQ(report["texts"]["timerNumberText"], "3");
}

TEST_F(StreetRun, EachPressOfTheOfferBuysFiveSecondsForOneGold) {
    const std::string gold = "0.2 key M down\n0.3 key M up\n";
    const std::string twice = std::to_string(kRunning) + " click GetTireForGold\n" + std::to_string(kRunning + 0.1) +
                              " click GetTireForGold\n";
    const double seconds = kRunning + 0.5;
    const nlohmann::json plain = play(gold, seconds, "--dev");
    const nlohmann::json bought = play(gold + twice, seconds, "--dev");
    EXPECT_EQ(bought["saves"]["currency_gold"].get<int>(), plain["saves"]["currency_gold"].get<int>() - 2);
    EXPECT_NEAR(bought["quests"]["course"]["timeLeft"].get<double>(),
                plain["quests"]["course"]["timeLeft"].get<double>() + 10.0, 0.01);
    EXPECT_GT(plain["saves"]["currency_gold"].get<int>(), 0);
}
