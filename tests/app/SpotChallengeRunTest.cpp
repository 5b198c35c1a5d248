// Jumps and speed cameras ridden through the binary from a fresh data folder: full throttle from a
// run-up along the marker's heading, no traffic, and the pay that follows.
#include "app/GameRun.h"
#include "engine/content/ContentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// These numbers serve both as the index into questSaves and as the type of a marker in the report.
constexpr int kSpeedCamera = 4;
constexpr int kJump = 5;
constexpr double kRideSeconds = 15.0;

} // namespace

// Every test goes through rideAt(), which places the bike before a marker, rides it with the
// throttle held and returns the report at the end. The length of the run-up sets the speed at the
// marker, and so which pay is expected.
class SpotChallengeRun : public ::testing::Test {
protected:
    void SetUp() override { temp = std::make_unique<TempFolder>("motoroam-spots"); }

    // The report after riding at full throttle from `runUp` metres before the task's marker.
    nlohmann::json rideAt(const std::string& file, int task, float runUp) {
        const nlohmann::json place = engine::ContentFile::load(file)["levels"][0]["tasks"][task]["waypoint"];
        const float yaw = place.value("yaw", 0.0f), rad = yaw * 3.14159265f / 180.0f;
        std::ostringstream spawn;
        // The heading is (sin, cos) in x and z, so yaw 0 looks along +z and yaw 90 along +x. The
        // start lies runUp metres back along it: for a marker at x = 100 with yaw 90 and a run-up
        // of 30, the bike starts at x = 70 with the same z.
        spawn << place["at"][0].get<float>() - std::sin(rad) * runUp << ",0.5,"
              << place["at"][2].get<float>() - std::cos(rad) * runUp << ',' << yaw;
        // A new folder for each ride, so pay and completed tasks start from nothing even when one
        // test rides several times.
        const std::filesystem::path folder = temp->path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "throttle.txt") << "0.2 key W down\n";
        GameRun run = runGame("--headless --scene Freeroam --mode free --data-dir " + folder.string() + " --spawn " +
                              spawn.str() + " --input " + (folder / "throttle.txt").string() + " --frames " +
                              std::to_string(static_cast<int>(kRideSeconds * 60)) + " --report -");
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    static int markersOf(const nlohmann::json& report, int type) {
        int count = 0;
        // The comparison adds 1 for a marker of the type and 0 for another.
        for (const auto& marker : report["quests"]["markers"]) count += marker["type"] == type;
        return count;
    }
    static nlohmann::json level(const std::string& file) { return engine::ContentFile::load(file)["levels"][0]; }

    std::unique_ptr<TempFolder> temp;
    int runs = 0;
};

TEST_F(SpotChallengeRun, ASpeedCameraPaysTheTiersReachedAndASlowerPassTheBonusOrNothing) {
    const nlohmann::json tiers = level("quests/speedcamera.json");
    // Tiers add up: a pass above both is paid the two rewards together, not just the higher one.
    const int paidForBoth = tiers["rewards"][0]["reward"].get<int>() + tiers["rewards"][1]["reward"].get<int>();

    nlohmann::json report = rideAt("quests/speedcamera.json", 1, 210.0f); // bike 0 is past both tiers by then
    EXPECT_EQ(report["saves"]["currency_dollars"], paidForBoth);
    // The entries are task indexes, so task 1 stands here twice, once for each tier won.
    EXPECT_EQ(report["saves"]["questSaves"][kSpeedCamera]["completedLvls"],
              nlohmann::json::array({1, 1})); // one win a tier
    // The completed camera loses its marker; the slower passes below leave all three standing.
    EXPECT_EQ(markersOf(report, kSpeedCamera), 2);

    report = rideAt("quests/speedcamera.json", 1, 30.0f); // above the minimum, below the first tier
    // The bonus is paid without a win: nothing is recorded as completed, and the marker stays for
    // another try.
    EXPECT_EQ(report["saves"]["currency_dollars"], tiers["defaultReward"]);
    EXPECT_EQ(report["saves"]["questSaves"][kSpeedCamera]["completedLvls"], nlohmann::json::array());
    EXPECT_EQ(markersOf(report, kSpeedCamera), 3);

    report = rideAt("quests/speedcamera.json", 1, 12.0f); // below the minimum
    EXPECT_EQ(report["saves"]["currency_dollars"], 0);
    EXPECT_EQ(markersOf(report, kSpeedCamera), 3);
}

TEST_F(SpotChallengeRun, AJumpRiddenAtSpeedPaysItsTier) {
    const int tier = level("quests/jumpx.json")["rewards"][0]["reward"].get<int>();
    const nlohmann::json report = rideAt("quests/jumpx.json", 2, 150.0f); // the port ramp, met at about 90
    EXPECT_EQ(report["saves"]["questSaves"][kJump]["completedLvls"], nlohmann::json::array({2}));
    EXPECT_EQ(markersOf(report, kJump), 2);
    // The air-time bonus depends on the flight, so the sum is checked as a range and not as an
    // exact value.
    const int cash = report["saves"]["currency_dollars"].get<int>();
    EXPECT_GE(cash, tier);
    EXPECT_LT(cash, tier + 100) << "the tier and the air-time bonus, nothing more";
    // The panel must still be listed when the 15 seconds are over, as the report shows only the
    // end of the ride.
    bool won = false;
    for (const auto& name : report["ui"]) won = won || name == "winPanel";
    EXPECT_TRUE(won);
}
