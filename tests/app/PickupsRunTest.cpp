// Gold and water played through the binary from a fresh data folder, by script: the coin down the
// road from the start pays one gold, once, and leaves the report's spots; a bike in the port's sea
// comes back on land at the nearest spawn point.
#include "app/GameRun.h"
#include "engine/content/ContentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

class PickupsRun : public ::testing::Test {
protected:
    void SetUp() override { temp = std::make_unique<TempFolder>("motoroam-pickups-run"); }

    // The report after `seconds` of the script, run from a fresh folder of its own.
    nlohmann::json reportAfter(const std::string& script, double seconds) {
        const std::filesystem::path folder = temp->path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "script.txt") << script;
        GameRun run = runGame("--headless --scene Freeroam --data-dir " + folder.string() + " --input " +
                              (folder / "script.txt").string() + " --frames " +
                              std::to_string(static_cast<int>(seconds * 60)) + " --report -");
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    static const nlohmann::json* spot(const nlohmann::json& report, int index) {
        for (const auto& entry : report["spots"])
            if (entry["kind"] == "gold" && entry["index"] == index) return &entry;
        return nullptr;
    }
    static bool shows(const nlohmann::json& report, const std::string& panel) {
        for (const auto& name : report["ui"])
            if (name == panel) return true;
        return false;
    }

    std::unique_ptr<TempFolder> temp;
    int runs = 0;
};

// The first coin lies on the road ahead of the standard spawn point.
TEST_F(PickupsRun, TheCoinDownTheRoadFromTheStartPaysOneGoldOnceAndLeavesTheSpots) {
    const nlohmann::json coin = engine::ContentFile::load("world/pickups.json")["gold"][0];
    const std::string ride = "0.3 key W down\n";
    nlohmann::json report = reportAfter(ride, 2.0);
    ASSERT_NE(spot(report, 0), nullptr);
    EXPECT_EQ((*spot(report, 0))["position"], coin);
    EXPECT_EQ(report["saves"]["currency_gold"], 0);
    const std::size_t before = report["spots"].size();

    // Through the coin, then put back just short of it and through it again while it goes.
    report = reportAfter(ride + "4.2 spawn 2,0.5,-27.5,0\n", 4.6);
    EXPECT_EQ(report["saves"]["currency_gold"], 1);
    EXPECT_TRUE(shows(report, "moneyBonus"));
    EXPECT_EQ(report["texts"]["moneyBonusText"], "+1");
    EXPECT_EQ(spot(report, 0), nullptr);
    EXPECT_EQ(report["spots"].size(), before - 1);

    report = reportAfter(ride + "4.2 spawn 2,0.5,-27.5,0\n5.5 key W up\n", 7.0);
    EXPECT_GT(report["bike"]["position"][2].get<float>(), -20.0f) << "the bike rode through the coin's place again";
    EXPECT_EQ(report["saves"]["currency_gold"], 1);
    EXPECT_EQ(report["saves"]["currency_dollars"], 0);
    EXPECT_EQ(spot(report, 0), nullptr);
}

TEST_F(PickupsRun, ABikeInThePortsSeaComesBackOnLandAtTheNearestSpawnPoint) {
    const nlohmann::json points = engine::ContentFile::load("world.json")["spawnPoints"];
    const auto nearestTo = [&](float x, float z) {
        const nlohmann::json* best = &points[0];
        for (const auto& point : points)
            if (std::hypot(point["position"][0].get<float>() - x, point["position"][2].get<float>() - z) <
                std::hypot((*best)["position"][0].get<float>() - x, (*best)["position"][2].get<float>() - z))
                best = &point;
        return *best;
    };
    struct Case {
        const char* name;
        std::string script;
        float x, z; // about where the bike goes in
    };
    const Case cases[] = {
        {"dropped just above the water beyond a pier", "0.5 spawn 1100,0.5,0,90\n", 1100.0f, 0.0f},
        {"ridden off a pier's end", "0.5 spawn 1030,0.5,0,90\n0.6 key W down\n", 1065.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json report = reportAfter(c.script + "4.0 key W up\n", 6.0);
        const nlohmann::json point = nearestTo(c.x, c.z);
        const nlohmann::json& bike = report["bike"];
        EXPECT_EQ(report["scene"], "Freeroam");
        EXPECT_TRUE(bike["grounded"]);
        EXPECT_GT(bike["position"][1].get<float>(), -0.5f) << "on land";
        EXPECT_LT(std::hypot(bike["position"][0].get<float>() - point["position"][0].get<float>(),
                             bike["position"][2].get<float>() - point["position"][2].get<float>()),
                  40.0f)
            << "at the spawn point " << point["position"] << ", ridden on a little";
        const float yaw = point["yaw"].get<float>() * 3.14159265f / 180.0f;
        EXPECT_GT(bike["forward"][0].get<float>() * std::sin(yaw) + bike["forward"][2].get<float>() * std::cos(yaw),
                  0.95f)
            << "facing along it";
    }
}
