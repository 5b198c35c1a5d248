// A time trial played through the binary from a fresh data folder, by script: the offer at the
// marker, the start and countdown, the gates reached by spawning onto each, the win and its pay;
// the same run left to time out, and its restart; pausing on the way.
#include "app/GameRun.h"
#include "app/ScriptPlace.h"
#include "engine/content/ContentFile.h"
#include "game/save/SaveSystem.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr double kStart = 1.0; // when the script presses START, standing in the marker

} // namespace

// The helpers work on task, the first trial of the first level. reportAfter() writes the script,
// starts the game and leaves the data folder in folder, where journal() then looks. start() and
// throughEveryGate() just return script lines with absolute times, so the pieces have to be joined
// in time order.
class TimeTrialRun : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-trial");
        task = engine::ContentFile::load("quests/timetrial.json")["levels"][0]["tasks"][0];
        reward = engine::ContentFile::load("quests/timetrial.json")["levels"][0]["reward"].get<int>();
    }

    // The report after `seconds` of the script, run from a fresh folder of its own.
    nlohmann::json reportAfter(const std::string& script, double seconds) {
        // The counter gives run1, run2 and so on, so a second run in the same test starts without
        // the saves of the first.
        folder = temp->path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game opens it. The spawn at 0.5 comes half a second before START at 1.0,
        // which leaves the marker time to make its offer.
        std::ofstream(folder / "script.txt") << "0.5 spawn " << at(task["waypoint"]) << '\n' << script;
        // The length is passed in frames, 60 to the second: 0.9 s becomes 54. The cast drops a
        // fraction, so a run can end just short of the time asked for.
        GameRun run = runGame("--headless --dev --scene Freeroam --data-dir " + folder.string() + " --input " +
                              (folder / "script.txt").string() + " --frames " +
                              std::to_string(static_cast<int>(seconds * 60)) + " --report -");
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    static bool shows(const nlohmann::json& report, const std::string& panel) {
        for (const auto& name : report["ui"])
            if (name == panel) return true;
        return false;
    }
    std::string start() const { return std::to_string(kStart) + " click StartQuestEvent\n"; }
    // Spawns onto every gate in turn once the countdown is over.
    std::string throughEveryGate() const {
        std::string script;
        // The clock begins 3.5 s after START, so the first gate comes at 5.0, half a second into
        // the timed run, the second at 5.5, and so on in the order of the task.
        double time = kStart + 4.0;
        for (const auto& gate : task["checkpoints"]) {
            script += std::to_string(time) + " spawn " + at(gate) + "\n";
            time += 0.5;
        }
        return script;
    }

    // The progression events the local back-end wrote in the last run's data folder.
    std::vector<nlohmann::json> journal() const {
        // Call this after a run, since folder is empty until then. Without the file getline fails
        // at once and the list stays empty. Each line has to be a JSON value of its own.
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::unique_ptr<TempFolder> temp;
    std::filesystem::path folder; // of the last run
    nlohmann::json task;
    int reward = 0;
    int runs = 0;
};

TEST_F(TimeTrialRun, RidingIntoTheMarkerOffersTheTrialWithItsReward) {
    const nlohmann::json report = reportAfter("", 0.9);
    EXPECT_TRUE(shows(report, "questPanel"));
    EXPECT_EQ(report["texts"]["questLable"], "Time Trail");
    EXPECT_EQ(report["texts"]["rewardLable"], std::to_string(reward) + "$");
    EXPECT_EQ(report["quests"]["offered"], (nlohmann::json{{"type", 0}, {"questIndex", 0}}));
}

TEST_F(TimeTrialRun, StartingCountsDownThenTheClockRuns) {
    nlohmann::json report = reportAfter(start(), kStart + 0.3);
    EXPECT_FALSE(shows(report, "questPanel"));
    EXPECT_TRUE(shows(report, "timeNumbers"));
    EXPECT_EQ(report["texts"]["timerNumberText"], "3");
    EXPECT_TRUE(report["quests"]["running"]);
    EXPECT_TRUE(report["quests"]["markers"].empty());
    const auto& course = report["quests"]["course"];
    EXPECT_EQ(course["timeLeft"], task["taskTime"]);
    EXPECT_EQ(course["checkpoints"].size(), task["checkpoints"].size() + 1); // entry 0 is the start
    EXPECT_TRUE(course["checkpoints"][1]["active"]);

    // A new run plays the script from the beginning; nothing carries over from the one above. The
    // assignment also replaces the JSON that course refers into, so course must not be read from
    // here on.
    report = reportAfter(start(), kStart + 3.2);
    EXPECT_EQ(report["texts"]["timerNumberText"], "GO");
    report = reportAfter(start(), kStart + 5.5);
    EXPECT_FALSE(shows(report, "timeNumbers"));
    EXPECT_NEAR(report["quests"]["course"]["timeLeft"].get<double>(), task["taskTime"].get<double>() - 2.0, 0.1);
    EXPECT_TRUE(shows(report, "challengeHud"));
    // The run's messages wait faded out until they have something to say: no screen shows them.
    EXPECT_FALSE(report["texts"].contains("timeBoughtText")) << report["texts"];
    EXPECT_FALSE(report["texts"].contains("wrongWayLabel")) << report["texts"];
}

TEST_F(TimeTrialRun, ReachingEveryGateWinsAndPaysTheLevelsReward) {
    // With n gates the last spawn falls at kStart + 4.0 + 0.5 * (n - 1), so the run ends one
    // second after it, which leaves time for the win to be paid and shown.
    const nlohmann::json report =
        reportAfter(start() + throughEveryGate(), kStart + 4.0 + 0.5 * task["checkpoints"].size() + 0.5);
    EXPECT_TRUE(shows(report, "winPanel"));
    EXPECT_FALSE(shows(report, "challengeHud"));
    EXPECT_EQ(report["texts"]["rewardWinLable"], std::to_string(reward));
    EXPECT_EQ(report["saves"]["currency_dollars"], reward);
    EXPECT_EQ(report["saves"]["questSaves"][0]["completedLvls"], nlohmann::json::array({0}));
    EXPECT_EQ(report["prefs"]["LevelsDone"], 1);
    EXPECT_FALSE(report["quests"]["running"]);
    EXPECT_TRUE(report["quests"]["course"].is_null());
    int trials = 0, others = 0;
    for (const auto& marker : report["quests"]["markers"]) {
        if (marker["type"] == 0) {
            ++trials;
            EXPECT_NE(marker["questIndex"], 0) << "the won task has no marker";
        } else {
            ++others;
        }
    }
    // These two totals are plain numbers, while the reward and the gates are read from the
    // content: a quest added or taken away there can change them.
    EXPECT_EQ(trials, 2);
    EXPECT_EQ(others, 15);
    // Straight into the world, no level picked: the join starts no match; the win completes one.
    EXPECT_EQ(journal(), (std::vector<nlohmann::json>{
                             {{"status", "start"}, {"names", {"GAME_JOINS"}}, {"score", 1}},
                             {{"status", "complete"}, {"names", {"GAME_MATCHES", "TimeTrial", "0"}}, {"score", 1}}}));
}

TEST_F(TimeTrialRun, TheCheckpointButtonsGoBackForNothingAndOnForOneGoldOnlyWhenThereIsGold) {
    const double go = kStart + 4.0;
    // Makes script times relative to go, which is 5.0, half a second after the clock began. The
    // trailing space separates the time from its verb.
    const auto t = [go](double after) { return std::to_string(go + after) + " "; };
    const std::string noGold = start() + t(0.0) + "click GetWaypointForGold\n";
    nlohmann::json report = reportAfter(noGold, go + 0.5);
    EXPECT_TRUE(shows(report, "checkpointButtons"));
    EXPECT_EQ(report["quests"]["course"]["reached"], 0);
    EXPECT_EQ(report["saves"]["currency_gold"], 0);

    // Builds on the script above, so the press without gold is replayed first. Key M then brings
    // gold and the second press pays. reached ends at 1, not 2, so the first press was not kept
    // for later.
    const std::string bought =
        noGold + t(0.2) + "key M down\n" + t(0.3) + "key M up\n" + t(0.5) + "click GetWaypointForGold\n";
    report = reportAfter(bought, go + 1.0);
    // The report comes after the purchase, so the one gold paid is added back to get the size of
    // the gift. More than 1 means that some gold was left over.
    const int gift = report["saves"]["currency_gold"].get<int>() + 1;
    EXPECT_GT(gift, 1);
    EXPECT_EQ(report["quests"]["course"]["reached"], 1);
    const nlohmann::json& gate1 = task["checkpoints"][0]["at"];
    const auto distanceToGate1 = [&](const nlohmann::json& r) {
        const nlohmann::json& p = r["bike"]["position"];
        return std::hypot(p[0].get<double>() - gate1[0].get<double>(), p[2].get<double>() - gate1[2].get<double>());
    };
    EXPECT_LT(distanceToGate1(report), 1.5);

    const std::string back = bought + t(1.0) + "spawn 20,0.5,-120,90\n" + t(1.5) + "click RestartTheBike\n";
    report = reportAfter(back, go + 2.0);
    EXPECT_LT(distanceToGate1(report), 1.5);
    EXPECT_EQ(report["saves"]["currency_gold"], gift - 1) << "going back costs nothing";
    EXPECT_EQ(report["quests"]["course"]["reached"], 1);
    EXPECT_TRUE(report["quests"]["running"]);
}

TEST_F(TimeTrialRun, LeftToTimeOutTheRunIsLostAndRestartGivesAFullClock) {
    const double out = kStart + 3.5 + task["taskTime"].get<double>() + 1.0;
    nlohmann::json report = reportAfter(start(), out);
    EXPECT_TRUE(shows(report, "lostPanel"));
    EXPECT_FALSE(shows(report, "checkpointButtons")) << "the clock is out: restart or leave";
    EXPECT_EQ(report["texts"]["timerText"], "0");
    EXPECT_EQ(report["saves"]["currency_dollars"], 0);
    EXPECT_EQ(report["saves"]["questSaves"][0]["completedLvls"], nlohmann::json::array());
    EXPECT_FALSE(report["quests"]["running"]);
    EXPECT_TRUE(report["quests"]["markers"].empty());

    // The second run times out just as the first did, then restarts at out. It stops 1.0 s later,
    // inside the new countdown, which is why the clock can be compared with exactly the full task
    // time.
    const std::string restart = start() + std::to_string(out) + " click RestartChallangeLevel\n";
    report = reportAfter(restart, out + 1.0);
    EXPECT_FALSE(shows(report, "lostPanel"));
    EXPECT_TRUE(shows(report, "challengeHud"));
    EXPECT_TRUE(report["quests"]["running"]);
    EXPECT_EQ(report["quests"]["course"]["timeLeft"], task["taskTime"]);
    EXPECT_EQ(report["quests"]["course"]["reached"], 0);
    EXPECT_EQ(report["saves"]["currency_dollars"], 0);
    EXPECT_EQ(journal().back(),
              (nlohmann::json{{"status", "fail"}, {"names", {"GAME_MATCHES", "TimeTrial", "0"}}, {"score", 1}}));
}

TEST_F(TimeTrialRun, PausingDuringARunStopsTheClockByEscapeOrByThePauseButton) {
    const double paused = kStart + 5.0;
    const std::string escape =
        start() + std::to_string(paused) + " key Escape down\n" + std::to_string(paused + 0.1) + " key Escape up\n";
    nlohmann::json report = reportAfter(escape, paused + 3.0);
    EXPECT_EQ(report["timeScale"], 0);
    EXPECT_TRUE(shows(report, "pousePanel"));
    // Taken 3.0 s into the pause and used as the baseline for both resumed runs below. Had the
    // clock kept going, it would be 4.5 s down instead of 1.5.
    const double leftWhilePaused = report["quests"]["course"]["timeLeft"].get<double>();
    EXPECT_NEAR(leftWhilePaused, task["taskTime"].get<double>() - 1.5, 0.1); // 1.5 s ran between GO and the pause

    // The script keeps its own time during the pause, so the second press still arrives at 8.0.
    // The game then runs until 9.0, which takes one second off the clock and nothing for the two
    // seconds paused.
    const std::string twice = escape + std::to_string(paused + 2.0) + " key Escape down\n" +
                              std::to_string(paused + 2.1) + " key Escape up\n";
    report = reportAfter(twice, paused + 3.0);
    EXPECT_EQ(report["timeScale"], 1);
    EXPECT_FALSE(shows(report, "pousePanel"));
    EXPECT_NEAR(report["quests"]["course"]["timeLeft"].get<double>(), leftWhilePaused - 1.0, 0.1);

    const std::string buttons = start() + std::to_string(paused) + " click EnableDisablePouseMenu\n" +
                                std::to_string(paused + 2.0) + " click ResumeMenu\n";
    report = reportAfter(buttons, paused + 3.0);
    EXPECT_EQ(report["timeScale"], 1);
    EXPECT_FALSE(shows(report, "pousePanel"));
    EXPECT_NEAR(report["quests"]["course"]["timeLeft"].get<double>(), leftWhilePaused - 1.0, 0.1);
}

TEST_F(TimeTrialRun, TheCityLoopRiddenOnTheKeysByBikeZeroIsWonInTime) {
    const std::string keys = readText(std::filesystem::path(MOTOROAM_TESTS_DIR) / "tours/timetrial_city_loop.txt");
    // The spawn that reportAfter() puts in front to reach the marker is not part of these keys.
    // ASSERT ends the test here, since a course done by spawning would say nothing about riding
    // it.
    ASSERT_EQ(keys.find("spawn"), std::string::npos) << "ridden, not placed";
    const double seconds = kStart + 3.5 + task["taskTime"].get<double>() - 10.0; // won with ten seconds to spare
    const nlohmann::json report = reportAfter(start() + keys, seconds);
    EXPECT_TRUE(shows(report, "winPanel"));
    EXPECT_EQ(report["bike"]["index"], 0);
    EXPECT_EQ(report["saves"]["currency_dollars"], reward);
    EXPECT_EQ(report["saves"]["questSaves"][0]["completedLvls"], nlohmann::json::array({0}));
}

// Full throttle from the marker of a straight course: bike 0 takes the first level; the third is
// set between what bike 0 needs and what the sport bike (4) needs.
TEST_F(TimeTrialRun, BikeZeroWinsTheFirstLevelAndTheThirdNeedsAFasterBike) {
    const nlohmann::json levels = engine::ContentFile::load("quests/timetrial.json")["levels"];
    // Plays one ride from a prepared save and tells whether it was won. The save holds just the
    // chosen bike and marks the tasks of earlier levels as completed, so that the wanted level is
    // the current one. The ride goes on until one second after the time-out, when the outcome is
    // settled.
    const auto rideFullThrottle = [&](int level, int taskIndex, int bike) {
        folder = temp->path() / ("ride" + std::to_string(++runs));
        {
            // The services live only inside this block, so they are gone before the game starts on
            // the same folder. The save has to be written before the block ends.
            auto services = testsupport::gameServices(folder);
            ::SaveData saves = SaveSystem::CreateOrGetSaves();
            saves.bikeSaves = {BikeSaves(bike, true, true)};
            std::int32_t won = 0;
            // Task indices run on from level to level: for level 2 with three tasks in each level
            // before it, won would be 6 and the completed indices 0 to 5. For level 0 the loop
            // adds nothing and no index is pushed.
            for (int earlier = 0; earlier < level; ++earlier)
                won += static_cast<std::int32_t>(levels[earlier]["tasks"].size());
            saves.questSaves[0].currentLvl = level + 1;
            for (std::int32_t i = 0; i < won; ++i) saves.questSaves[0].completedLvls.push_back(i);
            SaveSystem::SaveData(saves);
        }
        const nlohmann::json& course = levels[level]["tasks"][taskIndex];
        std::ofstream(folder / "ride.txt") << "0.5 spawn " << at(course["waypoint"]) << '\n'
                                           << start() << kStart + 3.6 << " key W down\n";
        const double seconds = kStart + 3.5 + course["taskTime"].get<double>() + 1.0;
        GameRun run = runGame("--headless --scene Freeroam --mode free --data-dir " + folder.string() + " --input " +
                              (folder / "ride.txt").string() + " --frames " +
                              std::to_string(static_cast<int>(seconds * 60)) + " --report -");
        EXPECT_EQ(run.status, 0) << run.err;
        const nlohmann::json report = nlohmann::json::parse(run.out);
        EXPECT_EQ(report["bike"]["index"], bike);
        // A win as its progression event tells it: a bike still at full throttle after it may ride on into
        // the sea, and the world reloaded for the water shows no panel. A loss comes at the time-out.
        const bool won =
            run.err.find(R"({"status":"complete","names":["GAME_MATCHES","TimeTrial")") != std::string::npos;
        // Two equal values fail here, which catches both a win that also shows the lost panel and
        // a ride with no outcome at all.
        EXPECT_NE(won, shows(report, "lostPanel")) << "the run ended one way or the other";
        return won;
    };
    EXPECT_TRUE(rideFullThrottle(0, 1, 0));
    EXPECT_TRUE(rideFullThrottle(0, 2, 0));
    EXPECT_FALSE(rideFullThrottle(2, 1, 0));
    EXPECT_TRUE(rideFullThrottle(2, 1, 4));
}

// A career series begun at the garage's level list: the first time trial is offered as the world
// begins, and once it is won, continue offers the next type of the same level.
TEST_F(TimeTrialRun, ContinueAfterACareerWinOffersTheNextChallengeOfTheSeries) {
    folder = temp->path() / "career";
    std::filesystem::create_directories(folder);
    std::string script =
        "1.0 click EnableDisablePlayPanel\n1.5 click SetLevelIndex:TimeTrial:0\n3.0 click StartQuestEvent\n";
    // 4.0 s after START at 3.0, the same gap as in throughEveryGate().
    double time = 7.0;
    for (const auto& gate : task["checkpoints"]) {
        script += std::to_string(time) + " spawn " + at(gate) + "\n";
        time += 0.5;
    }
    // time is already 0.5 s past the last gate, so the press comes 1.5 s after that gate, when the
    // win has been settled. The run ends 1.0 s later.
    script += std::to_string(time + 1.0) + " click OnPressContinueButton\n";
    std::ofstream(folder / "script.txt") << script;
    GameRun run = runGame("--headless --data-dir " + folder.string() + " --input " + (folder / "script.txt").string() +
                          " --frames " + std::to_string(static_cast<int>((time + 2.0) * 60)) + " --report -");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["scene"], "Freeroam");
    EXPECT_EQ(report["saves"]["currency_dollars"], reward);
    EXPECT_FALSE(shows(report, "winPanel"));
    EXPECT_TRUE(shows(report, "questPanel"));
    EXPECT_EQ(report["texts"]["questLable"], "Parkour");
    EXPECT_EQ(report["quests"]["offered"], (nlohmann::json{{"type", 1}, {"questIndex", 0}}));
}
