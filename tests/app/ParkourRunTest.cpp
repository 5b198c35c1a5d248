// Parkour courses played through the binary from fresh data folders, by script: a course won
// through its checkpoints, the skip for gold with gold and without, and a zero-gravity zone of a
// level-2 course entered twice, which leaves the world's gravity as it was.
#include "app/GameRun.h"
#include "app/ScriptPlace.h"
#include "engine/content/ContentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

constexpr double kStart = 1.0;   // when the script presses START, standing in the marker
constexpr double kRunning = 5.0; // the countdown is over
constexpr double kBetween = 0.8; // from one checkpoint to the next
constexpr int kParcour = 1;      // the type's number in the saves and the report
constexpr int kGift = 10000;     // the testers' money key gives this much of each currency
const nlohmann::json kNormalGravity = nlohmann::json::array({0.0, -9.81, 0.0});

std::string line(double time, const std::string& what) { return std::to_string(time) + " " + what + "\n"; }

void expectGravity(const nlohmann::json& report, const nlohmann::json& expected) {
    ASSERT_EQ(report["gravity"].size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(report["gravity"][i].get<double>(), expected[i].get<double>(), 1e-4) << i;
}

} // namespace

class ParkourRun : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-parkour");
        const nlohmann::json file = engine::ContentFile::load("quests/parkour.json");
        for (const auto& level : file["levels"])
            for (const auto& task : level["tasks"]) tasks.push_back(task);
        reward = file["levels"][0]["reward"].get<int>();
    }

    nlohmann::json reportAfter(const std::string& script, double seconds, const std::string& options = "") {
        const std::filesystem::path folder = temp->path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "script.txt") << script;
        GameRun run = runGame("--headless --scene Freeroam --mode free --data-dir " + folder.string() + " --input " +
                              (folder / "script.txt").string() + " --frames " +
                              std::to_string(static_cast<int>(seconds * 60)) + " --report - " + options);
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    static bool shows(const nlohmann::json& report, const std::string& panel) {
        return std::find(report["ui"].begin(), report["ui"].end(), panel) != report["ui"].end();
    }
    // Into the task's marker at `time`, START half a second later.
    std::string begin(std::size_t task, double time) const {
        return line(time, "spawn " + at(tasks[task]["waypoint"])) + line(time + 0.5, "click StartQuestEvent");
    }
    // Spawns onto each checkpoint in turn from `time`; `time` ends after the last.
    std::string throughEveryCheckpoint(std::size_t task, double& time) const {
        std::string script;
        for (const auto& checkpoint : tasks[task]["checkpoints"]) {
            script += line(time, "spawn " + at(checkpoint));
            time += kBetween;
        }
        return script;
    }
    const nlohmann::json& parkourSaves(const nlohmann::json& report) const {
        return report["saves"]["questSaves"][kParcour];
    }

    std::unique_ptr<TempFolder> temp;
    std::vector<nlohmann::json> tasks; // every level's, in task order
    int reward = 0;
    int runs = 0;
};

TEST_F(ParkourRun, ACourseIsOfferedRunWithItsCounterAndWonThroughItsCheckpoints) {
    const std::string start = begin(0, kStart - 0.5);
    nlohmann::json report =
        reportAfter(start + line(kRunning, "spawn " + at(tasks[0]["checkpoints"][0])), kRunning + 0.5);
    EXPECT_TRUE(shows(report, "parcourHud"));
    EXPECT_EQ(report["texts"]["totalWaypoints"], std::to_string(tasks[0]["checkpoints"].size() - 1));
    EXPECT_EQ(report["texts"]["currentWaypoints"], "1");
    const auto& course = report["quests"]["course"];
    EXPECT_EQ(course["type"], kParcour);
    EXPECT_EQ(course["reached"], 1);
    EXPECT_EQ(course["checkpoints"].size(), tasks[0]["checkpoints"].size());
    EXPECT_TRUE(course["checkpoints"][0]["completed"]);

    double time = kRunning;
    const std::string won = start + throughEveryCheckpoint(0, time);
    report = reportAfter(won, time + 0.5);
    EXPECT_TRUE(shows(report, "winPanel"));
    EXPECT_FALSE(shows(report, "parcourHud"));
    EXPECT_EQ(report["texts"]["rewardWinLable"], std::to_string(reward));
    EXPECT_EQ(report["saves"]["currency_dollars"], reward);
    EXPECT_EQ(parkourSaves(report)["completedLvls"], nlohmann::json::array({0}));
    EXPECT_FALSE(report["quests"]["running"]);
    EXPECT_TRUE(report["quests"]["course"].is_null());
}

TEST_F(ParkourRun, TheSkipMovesTheBikeOnForOneGoldAfterTheCountdownAndDoesNothingWithoutGold) {
    const nlohmann::json& first = tasks[0]["checkpoints"][0]["at"];
    const std::string gift = line(0.2, "key M down") + line(0.3, "key M up");
    const std::string skips = begin(0, kStart - 0.5) + line(kStart + 1.0, "click GetWaypointForGold") + // counting down
                              line(kRunning, "click GetWaypointForGold");
    nlohmann::json report = reportAfter(gift + skips, kRunning + 0.5, "--dev");
    EXPECT_EQ(report["saves"]["currency_gold"], kGift - 1);
    const auto& bike = report["bike"]["position"];
    EXPECT_NEAR(bike[0].get<double>(), first[0].get<double>(), 0.1);
    EXPECT_NEAR(bike[2].get<double>(), first[2].get<double>(), 0.1);
    EXPECT_EQ(report["quests"]["course"]["reached"], 1); // standing in it, it counts
    EXPECT_TRUE(shows(report, "buyText"));

    report = reportAfter(skips, kRunning + 0.5);
    EXPECT_EQ(report["saves"]["currency_gold"], 0);
    const auto& start = tasks[0]["start"]["at"];
    EXPECT_NEAR(report["bike"]["position"][0].get<double>(), start[0].get<double>(), 0.1);
    EXPECT_NEAR(report["bike"]["position"][2].get<double>(), start[2].get<double>(), 0.1);
    EXPECT_EQ(report["quests"]["course"]["reached"], 0);
}

TEST_F(ParkourRun, AZeroGravityZoneEnteredTwiceLeavesGravityNormalAfterwards) {
    // Level 1 won course by course opens level 2, whose second course has a zone.
    std::string script;
    double time = 0.5;
    for (std::size_t task = 0; task < 3; ++task) {
        script += begin(task, time);
        time += 0.5 + kRunning - kStart;
        script += throughEveryCheckpoint(task, time) + line(time, "click OnPressContinueButton");
        time += 0.5;
    }
    const std::size_t lifted = 4;
    script += begin(lifted, time);
    time += 0.5 + kRunning - kStart;
    nlohmann::json zone;
    for (const auto& obstacle : tasks[lifted]["obstacles"])
        if (obstacle["kind"] == "noGravity") zone = obstacle;
    ASSERT_FALSE(zone.is_null());
    script += line(time, "spawn " + at(tasks[lifted]["checkpoints"][0]));
    const double firstEntry = time + kBetween, secondEntry = firstEntry + 0.5;
    script += line(firstEntry, "spawn " + at(zone)) +
              line(firstEntry + 0.25, "spawn " + at(tasks[lifted]["checkpoints"][0])) +
              line(secondEntry, "spawn " + at(zone)); // out of it and in again while the first lift holds
    const double lift = zone["seconds"].get<double>();

    nlohmann::json report = reportAfter(script, secondEntry + 0.2);
    EXPECT_EQ(report["quests"]["levels"][kParcour], 2);
    EXPECT_EQ(parkourSaves(report)["completedLvls"], nlohmann::json::array({0, 1, 2}));
    EXPECT_EQ(report["quests"]["course"]["questIndex"], lifted);
    expectGravity(report, nlohmann::json::array({0.0, 10.0, zone["direction"].get<bool>() ? -5.0 : 5.0}));

    report = reportAfter(script, secondEntry + lift + 1.0);
    expectGravity(report, kNormalGravity);
}
