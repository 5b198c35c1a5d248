// Rewarded videos played through the binary, headless, by script, with the local video back-end
// answering as the script's ads verb says: the doubled win of a time trial, a free-coin spot taken
// for good, nothing lost without a video; and the progression events of a career level picked in
// the garage, as analytics.jsonl holds them.
#include "app/GameRun.h"
#include "app/ScriptPlace.h"
#include "engine/content/ContentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// Added to a time in the script or to a run's length, so that the next step comes after the video
// has ended: a press at won + 0.2 has its follow-up at won + 5.7.
constexpr double kVideo = 5.5; // seconds a watched video takes, with a margin

// Ends in a newline, so pieces of script can be joined with + in any number.
std::string line(double time, const std::string& event) { return std::to_string(time) + " " + event + "\n"; }

} // namespace

// Each test calls freshFolder() first, builds a script with line(), winTrial() and intoSpot(), and
// gives it to run(), which returns the parsed report. What a report does not hold is read
// afterwards: the error output from `last`, the analytics from journal(). Both belong to the
// latest run or folder, so read them before starting another.
class RewardedVideoRun : public ::testing::Test {
protected:
    // The marker, gates, reward and spot are read from the same content as the game's, so the
    // expected sums follow a change of the content files.
    void SetUp() override {
        temp = std::make_unique<TempFolder>("motoroam-videos");
        const nlohmann::json level = engine::ContentFile::load("quests/timetrial.json")["levels"][0];
        task = level["tasks"][0];
        reward = level["reward"].get<int>();
        spot = engine::ContentFile::load("world/freecoins.json")["spots"][0];
    }

    // A fresh data folder, or the last one again (a restart of the game on the same saves).
    void freshFolder() {
        // The counter gives every call a name of its own under one temporary folder. Without a
        // call between two runs, the second finds the saves of the first.
        folder = temp->path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
    }
    // The length is turned into frames at 60 a second, cut to a whole number: 1.5 seconds are 90
    // frames. A failed run is noted without stopping here, and parse() then throws if the output
    // is not whole JSON.
    nlohmann::json run(const std::string& script, double seconds, const std::string& scene = "Freeroam") {
        std::ofstream(folder / "script.txt") << script;
        last = runGame("--headless --dev --scene " + scene + " --data-dir " + folder.string() + " --input " +
                       (folder / "script.txt").string() + " --frames " +
                       std::to_string(static_cast<int>(seconds * 60)) + " --report -");
        EXPECT_EQ(last.status, 0) << last.err;
        return nlohmann::json::parse(last.out);
    }
    // The trial won by spawning onto its marker, pressing START and spawning onto every gate after
    // the countdown; returns when the win panel is up.
    double winTrial(std::string& script, double start) const {
        // With start = 1.0 the bike is on the marker at 0.5, START is pressed at 1.0 and the first
        // gate is met at 5.0. Three gates would be met at 5.0, 5.5 and 6.0, and the function would
        // return 7.0, one second after the last.
        script += line(start - 0.5, "spawn " + at(task["waypoint"])) + line(start, "click StartQuestEvent");
        double time = start + 4.0;
        for (const auto& gate : task["checkpoints"]) {
            script += line(time, "spawn " + at(gate));
            time += 0.5;
        }
        return time + 0.5;
    }
    // A spot keeps its place under "position" and not "at", so at() from ScriptPlace.h can't be
    // used. The height is raised by the same half metre, and no yaw is given.
    std::string intoSpot(double time) const {
        const nlohmann::json& p = spot["position"];
        return line(time, "spawn " + std::to_string(p[0].get<float>()) + "," +
                              std::to_string(p[1].get<float>() + 0.5f) + "," + std::to_string(p[2].get<float>()));
    }
    static bool shows(const nlohmann::json& report, const std::string& panel) {
        for (const auto& name : report["ui"])
            if (name == panel) return true;
        return false;
    }
    // The result points into `report`, so it must not be used after that report is reassigned or
    // gone. Null means the spot is no longer offered.
    static const nlohmann::json* freeCoinSpot(const nlohmann::json& report, int index) {
        for (const auto& entry : report["spots"])
            if (entry["kind"] == "freeCoins" && entry["index"] == index) return &entry;
        return nullptr;
    }
    // Each line is a JSON document of its own, so the file can't be parsed in one go. If the file
    // can't be opened the result is empty.
    std::vector<nlohmann::json> journal() const {
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
        return lines;
    }

    std::unique_ptr<TempFolder> temp;
    std::filesystem::path folder;
    GameRun last;
    nlohmann::json task, spot;
    int reward = 0;
    int runs = 0;
};

// The same script is run twice, first stopped 0.3 seconds after the press, while the video is up,
// then run on past its end with a second press added.
TEST_F(RewardedVideoRun, AWatchedDoubleVideoPaysTheWinAgainShowsItDoubledAndTakesNoSecondPress) {
    freshFolder();
    std::string script;
    const double won = winTrial(script, 1.0);
    script += line(won, "ads ready") + line(won + 0.2, "click DoubleReward");
    nlohmann::json report = run(script, won + 0.5);
    EXPECT_EQ(report["timeScale"], 0.0) << "the ride stands still while the video plays";
    EXPECT_TRUE(shows(report, "videoCard"));
    // The plain reward is already saved before the video ends; the video adds the same sum once
    // more.
    EXPECT_EQ(report["saves"]["currency_dollars"], reward);

    // Without a new folder the first run's win would still be in the saves, and the sums below
    // would be too high.
    freshFolder();
    script += line(won + 0.2 + kVideo, "click DoubleReward");
    report = run(script, won + 0.5 + kVideo);
    EXPECT_EQ(report["timeScale"], 1.0);
    EXPECT_FALSE(shows(report, "videoCard"));
    EXPECT_TRUE(shows(report, "winPanel"));
    EXPECT_EQ(report["saves"]["currency_dollars"], 2 * reward);
    EXPECT_EQ(report["texts"]["rewardWinLable"], std::to_string(2 * reward));
    // This searches the error output of the second run, where the press at won + 5.7 finds no
    // button to act on.
    EXPECT_NE(last.err.find("click 'DoubleReward': no active control"), std::string::npos)
        << "the button takes no second press";
    // Doubling the pay must not count as winning a second level.
    EXPECT_EQ(report["prefs"]["LevelsDone"], 1);
}

TEST_F(RewardedVideoRun, ASkippedDoubleVideoPaysNothingAndTheGameRunsOn) {
    freshFolder();
    std::string script;
    const double won = winTrial(script, 1.0);
    // The throttle goes down only after the time a whole video would take, leaving 1.8 seconds to
    // pick up speed. A ride still held at time scale 0 could not pass the speed check below.
    script += line(won, "ads skip") + line(won + 0.2, "click DoubleReward") + line(won + 0.2 + kVideo, "key W down");
    const nlohmann::json report = run(script, won + kVideo + 2.0);
    EXPECT_EQ(report["saves"]["currency_dollars"], reward);
    EXPECT_EQ(report["texts"]["rewardWinLable"], std::to_string(reward));
    EXPECT_EQ(report["timeScale"], 1.0);
    EXPECT_GT(report["bike"]["speed"].get<double>(), 5.0) << "riding on after the skipped video";
}

TEST_F(RewardedVideoRun, AFreeCoinSpotPaysItsKindOnceAndStaysGoneAfterARestart) {
    freshFolder();
    // This run only looks: it stops before any press, to learn which kind of reward was drawn for
    // the spot.
    const nlohmann::json offered = run(intoSpot(1.0), 1.5);
    EXPECT_TRUE(shows(offered, "getFreeCoinsPanel"));
    const nlohmann::json* before = freeCoinSpot(offered, spot["index"]);
    ASSERT_NE(before, nullptr);
    const bool cash = (*before)["cash"];

    freshFolder(); // the same first world: the same kind is drawn
    const std::string script =
        line(0.5, "ads ready") + intoSpot(1.0) + line(1.5, "click OnPressShowAddForRewardButton");
    nlohmann::json report = run(script, 1.5 + kVideo);
    EXPECT_FALSE(shows(report, "getFreeCoinsPanel"));
    // The spot pays either 500 dollars or one gold, and the other currency must stay at zero.
    EXPECT_EQ(report["saves"]["currency_dollars"], cash ? 500 : 0);
    EXPECT_EQ(report["saves"]["currency_gold"], cash ? 0 : 1);
    EXPECT_EQ(freeCoinSpot(report, spot["index"]), nullptr);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(report["saves"]["rewardCheckpointsSaves"],
              (nlohmann::json::array({{{"index", spot["index"]}, {"rewarded", true}}})));

    report = run(intoSpot(1.0), 1.5); // the game started again on the same saves
    EXPECT_EQ(freeCoinSpot(report, spot["index"]), nullptr);
    EXPECT_FALSE(shows(report, "getFreeCoinsPanel"));
    // Without this, a report with no free-coin spots at all would pass the check that the used one
    // is gone.
    EXPECT_NE(freeCoinSpot(report, 1), nullptr) << "the other spots are still offered";
}

TEST_F(RewardedVideoRun, WithNoVideoReadyASpotIsNotUsedUpAndSaysSo) {
    freshFolder();
    const std::string script = line(0.5, "ads none") + intoSpot(1.0) + line(1.5, "click OnPressShowAddForRewardButton");
    // Runs as long as a watched video would take, so a payment arriving late would be seen as
    // well.
    const nlohmann::json report = run(script, 1.5 + kVideo);
    EXPECT_TRUE(shows(report, "getFreeCoinsPanel"));
    EXPECT_TRUE(report["texts"].contains("freeCoinsNotice"));
    EXPECT_NE(freeCoinSpot(report, spot["index"]), nullptr);
    EXPECT_EQ(report["saves"]["currency_dollars"], 0);
    EXPECT_EQ(report["saves"]["currency_gold"], 0);
    EXPECT_TRUE(report["saves"]["rewardCheckpointsSaves"].empty());
    EXPECT_EQ(report["timeScale"], 1.0);
}

// Starts in scene "0" instead of the ride, so the level is reached through the panel's clicks. The
// first gate comes 4.5 seconds after START, and the restart is pressed 1.5 seconds after the last
// gate.
TEST_F(RewardedVideoRun, ACareerLevelFromTheGarageStartsCompletesAndFailsItsMatchInTheJournal) {
    freshFolder();
    std::string script = line(1.0, "click EnableDisablePlayPanel") + line(1.5, "click SetLevelIndex:TimeTrial:0");
    double time = 7.5;
    script += line(3.0, "click StartQuestEvent");
    for (const auto& gate : task["checkpoints"]) {
        script += line(time, "spawn " + at(gate));
        time += 0.5;
    }
    script += line(time + 1.0, "click OnPressRestartButton");
    const nlohmann::json report = run(script, time + 1.5, "0");
    EXPECT_EQ(report["scene"], "Freeroam");
    const std::vector<std::string> match{"GAME_MATCHES", "TimeTrial", "0"};
    // The whole journal is compared in order, so one extra event fails the test. The score is a
    // running number for each set of names: the match goes 1, 2, 3, while GAME_JOINS has its own
    // 1. The restart after the win is what adds the fail.
    EXPECT_EQ(journal(), (std::vector<nlohmann::json>{{{"attribution", "connect"}},
                                                      {{"status", "start"}, {"names", {"GAME_JOINS"}}, {"score", 1}},
                                                      {{"status", "start"}, {"names", match}, {"score", 1}},
                                                      {{"status", "complete"}, {"names", match}, {"score", 2}},
                                                      {{"status", "fail"}, {"names", match}, {"score", 3}}}));
    // The counter's key is the match's names joined together, and its value is the last score
    // written.
    EXPECT_EQ(report["prefs"]["GAME_MATCHESTimeTrial0"], 3);
}
