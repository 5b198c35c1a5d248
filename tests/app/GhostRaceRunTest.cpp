// Racing the ghost through the binary, by script, from a fresh data folder: the city loop of the
// first time trial ridden on the keys and won, the win panel's restart pressed, and the next
// attempt shows the kept run as a ghost bike riding ahead of the rider, and at the first gate the
// gap to it.
#include "app/GameRun.h"
#include "app/ScriptPlace.h"
#include "engine/content/ContentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

constexpr double kStart = 1.0;        // START pressed, standing in the marker
constexpr double kRestart = 52.0;     // the win panel's restart, the loop won a few seconds before
constexpr double kCountdown = 3.5;    // from a start to the start signal
constexpr double kLateBy = 0.5;       // how much later than the kept run the second ride sets off
constexpr double kFrame = 1.0 / 60.0; // the headless run's frame

} // namespace

class GhostRaceRun : public ::testing::Test {
protected:
    void SetUp() override {
        task = engine::ContentFile::load("quests/timetrial.json")["levels"][0]["tasks"][0];
        loop = readText(std::filesystem::path(MOTOROAM_TESTS_DIR) / "tours/timetrial_city_loop.txt");
    }

    // The loop's key presses `by` seconds later than written.
    std::string loopLater(double by) const {
        std::istringstream in(loop);
        std::ostringstream out;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            double time = 0.0;
            std::string rest;
            fields >> time;
            std::getline(fields, rest);
            out << time + by << rest << '\n';
        }
        return out.str();
    }

    // The report at `seconds` of: the loop won, the throttle let go, the restart pressed, then `after`.
    nlohmann::json reportAt(double seconds, const std::string& after) {
        std::ofstream(temp.path() / "script.txt") << "0.5 spawn " << at(task["waypoint"]) << '\n'
                                                  << kStart << " click StartQuestEvent\n"
                                                  << loop << kRestart - 3.0 << " key W up\n"
                                                  << kRestart << " click OnPressRestartButton\n"
                                                  << after;
        std::filesystem::remove_all(temp.path() / "data");
        GameRun run = runGame("--headless --scene Freeroam --data-dir " + (temp.path() / "data").string() +
                              " --input " + (temp.path() / "script.txt").string() + " --frames " +
                              std::to_string(static_cast<int>(seconds / kFrame)) + " --report -");
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }

    TempFolder temp{"motoroam-ghost-run"};
    nlohmann::json task;
    std::string loop;
};

TEST_F(GhostRaceRun, AWonTrialRestartedFromTheWinPanelIsRacedAgainstItsGhostAhead) {
    const double go = kRestart + kCountdown;
    const nlohmann::json report = reportAt(go + 2.5, "");
    ASSERT_TRUE(report["quests"]["running"]) << "the restart started the trial again";
    for (const auto& panel : report["ui"]) EXPECT_NE(panel, "winPanel");
    const nlohmann::json& ghost = report["ghost"];
    ASSERT_TRUE(ghost["loaded"]) << ghost;
    EXPECT_GT(ghost["time"].get<double>(), 35.0);
    EXPECT_LT(ghost["time"].get<double>(), task["taskTime"].get<double>()) << "the loop is won in time";
    EXPECT_NEAR(ghost["elapsed"].get<double>(), 2.5, 0.1);
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "data" / "ghosts" / "TimeTrial-0.json"));

    // The rider stands at the start; the ghost rides the kept run on ahead of them.
    const auto& rider = report["bike"]["position"];
    const auto& forward = report["bike"]["forward"];
    const auto& position = ghost["position"];
    double ahead = 0.0;
    for (int i = 0; i < 3; ++i)
        ahead += (position[i].get<double>() - rider[i].get<double>()) * forward[i].get<double>();
    EXPECT_GT(ahead, 5.0) << position << " from " << rider;
}

TEST_F(GhostRaceRun, TheFirstGateShowsHowFarBehindTheGhostTheRiderIs) {
    const double go = kRestart + kCountdown;
    const double late = kRestart - kStart + kLateBy; // the loop again, set off half a second late
    const double firstGate = go + 7.2 + kLateBy;     // where the kept run passed the first gate
    const nlohmann::json report = reportAt(firstGate + 1.0, loopLater(late));
    ASSERT_TRUE(report["ghost"]["gap"].is_number()) << report["ghost"];
    EXPECT_NEAR(report["ghost"]["gap"].get<double>(), kLateBy, 0.2);
    const std::string shown = report["texts"].value("ghostGapText", "");
    ASSERT_FALSE(shown.empty()) << report["texts"];
    EXPECT_EQ(shown[0], '+') << shown;
    EXPECT_NEAR(std::stod(shown.substr(1)), report["ghost"]["gap"].get<double>(), 0.006);
}
