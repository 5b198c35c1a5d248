// A drift run played through the binary from a fresh data folder, by script: a real slide ridden
// on the airport apron in drift mode (throttle, then steering and the hand brake held) scores and
// shows its points; the last checkpoint reached below the target loses, and with the gold
// multiplier bought the same slide passes the target and the run is won and paid.
#include "app/GameRun.h"
#include "engine/content/ContentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

constexpr int kApronTask = 1;       // level 1's airport course, wide open tarmac
constexpr int kDriftX = 3;          // its place in the saves' list of types
constexpr double kSlideEnds = 14.1; // when the script lets go of the steering and the hand brake
constexpr double kThrough = 15.5;   // when it starts spawning onto the checkpoints

std::string at(const nlohmann::json& place) {
    std::ostringstream text;
    const nlohmann::json& p = place["at"];
    text << p[0].get<float>() << ',' << p[1].get<float>() + 0.5f << ',' << p[2].get<float>() << ','
         << place.value("yaw", 0.0f);
    return text.str();
}

bool shows(const nlohmann::json& report, const std::string& panel) {
    for (const auto& name : report["ui"])
        if (name == panel) return true;
    return false;
}

} // namespace

class DriftRun : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-drift");
        const nlohmann::json level = engine::ContentFile::load("quests/driftx.json")["levels"][0];
        task = level["tasks"][kApronTask];
        reward = level["reward"].get<int>();
    }

    nlohmann::json reportAfter(const std::string& script, double seconds, const std::string& options = "") {
        const std::filesystem::path folder = temp->path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "script.txt") << "0.5 spawn " << at(task["waypoint"]) << "\n1.0 click StartQuestEvent\n"
                                             << script;
        GameRun run = runGame("--headless --scene Freeroam " + options + " --data-dir " + folder.string() +
                              " --input " + (folder / "script.txt").string() + " --frames " +
                              std::to_string(static_cast<int>(seconds * 60)) + " --report -");
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    // Full throttle once the countdown is over, then from about 50 km/h a left turn with the hand
    // brake held: the rear steps out and the bike slides sideways for a couple of seconds.
    static std::string slide() {
        return "4.6 key W down\n8.6 key A down\n9.1 key Space down\n" + std::to_string(kSlideEnds) + " key A up\n" +
               std::to_string(kSlideEnds) + " key Space up\n";
    }
    std::string throughEveryCheckpoint() const {
        std::string script = std::to_string(kThrough) + " key W up\n";
        double time = kThrough;
        for (const auto& checkpoint : task["checkpoints"]) {
            script += std::to_string(time) + " spawn " + at(checkpoint) + "\n";
            time += 0.5;
        }
        return script;
    }
    double afterTheLast() const { return kThrough + 0.5 * static_cast<double>(task["checkpoints"].size()) + 0.5; }

    std::unique_ptr<TempFolder> temp;
    nlohmann::json task;
    int reward = 0;
    int runs = 0;
};

TEST_F(DriftRun, ARiddenSlideScoresAndTheScoreIsShown) {
    const nlohmann::json report = reportAfter(slide(), kSlideEnds + 1.0);
    EXPECT_TRUE(shows(report, "driftHud"));
    const nlohmann::json& texts = report["texts"];
    const int score = std::stoi(texts["currentScoreText"].get<std::string>());
    EXPECT_GT(score, 10) << "a slide of more than a second";
    EXPECT_LT(score, task["maxPoints"].get<int>()) << "one slide alone does not reach the target";
    EXPECT_EQ(texts["addPointsText"], " + " + std::to_string(score));
    EXPECT_EQ(texts["maxScoreText"], std::to_string(task["maxPoints"].get<int>()));
    EXPECT_EQ(texts["procentScoreText"], std::to_string(score * 100 / task["maxPoints"].get<int>()));
    const nlohmann::json& course = report["quests"]["course"];
    EXPECT_EQ(course["type"], kDriftX);
    EXPECT_EQ(static_cast<int>(course["score"].get<double>()), score);
    EXPECT_EQ(course["target"], task["maxPoints"]);
    EXPECT_EQ(course["checkpoints"].size(), task["checkpoints"].size() + 1) << "entry 0 is the start";
    EXPECT_TRUE(course["timeLeft"].is_null());
}

TEST_F(DriftRun, TheLastCheckpointBelowTheTargetLoses) {
    const nlohmann::json report = reportAfter(slide() + throughEveryCheckpoint(), afterTheLast());
    EXPECT_TRUE(shows(report, "lostPanel"));
    EXPECT_FALSE(shows(report, "driftHud"));
    EXPECT_TRUE(report["quests"]["course"].is_null());
    EXPECT_FALSE(report["quests"]["running"]);
    EXPECT_EQ(report["saves"]["currency_dollars"], 0);
    EXPECT_EQ(report["saves"]["questSaves"][kDriftX]["completedLvls"], nlohmann::json::array());
}

TEST_F(DriftRun, WithTheMultiplierBoughtTheSlidePassesTheTargetAndTheRunIsWonAndPaid) {
    const std::string buy = "1.2 key M down\n1.3 key M up\n5.0 click GetDriftDouble\n";
    nlohmann::json report = reportAfter(buy + slide(), kSlideEnds + 1.0, "--dev");
    EXPECT_EQ(report["saves"]["currency_gold"], 9999);
    EXPECT_GE(report["quests"]["course"]["score"].get<double>(), task["maxPoints"].get<double>());
    EXPECT_EQ(report["texts"]["procentScoreText"], "100");

    report = reportAfter(buy + slide() + throughEveryCheckpoint(), afterTheLast(), "--dev");
    EXPECT_TRUE(shows(report, "winPanel"));
    EXPECT_EQ(report["texts"]["rewardWinLable"], std::to_string(reward));
    EXPECT_EQ(report["saves"]["currency_dollars"], 10000 + reward);
    EXPECT_EQ(report["saves"]["questSaves"][kDriftX]["completedLvls"], nlohmann::json::array({kApronTask}));
    EXPECT_TRUE(report["quests"]["course"].is_null());
}
