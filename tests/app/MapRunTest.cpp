// The maps played through the binary by script, as a player would: Tab opens the full map, a tap
// on a marker there guides to it, Tab closes the map, and a rider put somewhere else is guided
// from there along the roads.
#include "app/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

nlohmann::json reportAfter(const TempFolder& temp, const std::string& script, int frames) {
    std::ofstream(temp.path() / "script.txt") << script;
    GameRun run =
        runGame("--headless --scene Freeroam --data-dir " + temp.path().string() + " --input " +
                (temp.path() / "script.txt").string() + " --frames " + std::to_string(frames) + " --report -");
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

bool shows(const nlohmann::json& report, const std::string& panel) {
    for (const auto& name : report["ui"])
        if (name == panel) return true;
    return false;
}

} // namespace

TEST(MapRun, AMarkerPickedOnTheFullMapIsGuidedToFromWhereverTheRiderIs) {
    TempFolder temp("motoroam-map-run");
    const std::string open = "0.2 key Tab down\n0.25 key Tab up\n";
    nlohmann::json report = reportAfter(temp, open, 30);
    EXPECT_TRUE(shows(report, "mapPanel"));
    EXPECT_EQ(report["timeScale"], 0);
    EXPECT_EQ(report["texts"]["mapRegionName:AIRPORT"], "Airport");
    EXPECT_EQ(report["route"]["goal"]["type"], 0); // the nearest: the first time trial
    EXPECT_EQ(report["route"]["goal"]["questIndex"], 0);
    EXPECT_FALSE(report["route"]["picked"]);

    // The third marker of the report is the third time trial's, in the airport.
    ASSERT_EQ(report["quests"]["markers"][2]["type"], 0);
    ASSERT_EQ(report["quests"]["markers"][2]["questIndex"], 2);
    const std::string pick = open + "0.3 click SetRouteTarget:2\n0.4 key Tab down\n0.45 key Tab up\n";
    report = reportAfter(temp, pick + "1.0 spawn 2,0.5,300,0\n", 90);
    EXPECT_FALSE(shows(report, "mapPanel"));
    EXPECT_EQ(report["timeScale"], 1);
    EXPECT_TRUE(report["route"]["picked"]);
    EXPECT_EQ(report["route"]["goal"]["questIndex"], 2);
    // From the road north of the city: 2 onto its middle, 350 north, 90 into the airport, 250
    // west, 10 to the marker.
    EXPECT_NEAR(report["route"]["length"].get<float>(), 2 + 350 + 90 + 250 + 10, 3.0f);
    // The way there ran up this road already: the guide follows on without searching again.
    EXPECT_EQ(report["route"]["searches"], 2); // the nearest, then the pick

    // Off the route, on the road to the port: 2, 30 back to the city, 250 west, 250 north, 400 of
    // road, 90, 250 and 10.
    report = reportAfter(temp, pick + "1.0 spawn 280,0.5,-2,270\n", 90);
    EXPECT_EQ(report["route"]["searches"], 3);
    EXPECT_NEAR(report["route"]["length"].get<float>(), 2 + 30 + 250 + 250 + 400 + 90 + 250 + 10, 3.0f);
}
