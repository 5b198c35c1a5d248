// Routes over the road network derived from the world's content, measured against paths worked
// out by hand on the map of the roads: the city's streets 100 m apart, the roads between the
// regions, each region's own roads, tracks and pads.
#include "game/map/RoadNetworkReader.h"
#include "game/map/RouteFinder.h"
#include "game/world/WorldLayout.h"

#include <gtest/gtest.h>

namespace {

float polylineLength(const std::vector<glm::vec2>& points) {
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) length += glm::distance(points[i], points[i + 1]);
    return length;
}

constexpr glm::vec2 kSpawn{2.0f, -60.0f}; // the standard spawn point, 2 m off the street at x = 0

} // namespace

class RoadRoute : public ::testing::Test {
protected:
    static void SetUpTestSuite() { roads = new RoadNetwork(RoadNetworkReader::read(WorldLayout::load())); }
    static void TearDownTestSuite() {
        delete roads;
        roads = nullptr;
    }
    static RoadNetwork* roads;
};
RoadNetwork* RoadRoute::roads = nullptr;

TEST_F(RoadRoute, FollowsTheRoadsAsLongAsAHandCheckedPath) {
    struct Case {
        const char* way;
        glm::vec2 from, goal;
        float length;
    } cases[] = {
        // 2 to the street, 60 north to z = 0, 250 east to the city's exit, 150 along the road.
        {"east out of the city to the port road", kSpawn, {400, 0}, 2 + 60 + 250 + 150},
        // 2, 260 north to the last street, 50 to the exit, 400 of road, 90 into the airport,
        // 280 west along its road, 20 across the turning pad to its middle.
        {"north to the airport's turning pad", kSpawn, {-300, 740}, 2 + 260 + 50 + 400 + 90 + 280 + 20},
        // From the trail head's middle 25 to the road's end, 170 of the off-road region's road,
        // 250 of the road to town, 50 + 400 + 50 across the city, 250 to the port, 200 along its
        // road, 300 north up its side road.
        {"from the trail head through town to the port's north road",
         {-695, 0},
         {700, 300},
         25 + 170 + 250 + 50 + 400 + 50 + 250 + 200 + 300},
        {"along one street, ahead", kSpawn, {0, -20}, 2 + 40},
        {"along one street, behind", kSpawn, {0, -90}, 2 + 30},
        // The first time trial's marker stands 5 m off the street: 2, 110 south, 5 across.
        {"to a marker beside the street", kSpawn, {-5, -170}, 2 + 110 + 5},
    };
    RouteFinder finder(*roads);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const RouteFinder::Route route = finder.nearest(c.from, {c.goal});
        ASSERT_TRUE(route.found());
        EXPECT_NEAR(route.length, c.length, 0.05f);
        // The points drawn are the way measured, from the rider to the goal.
        EXPECT_NEAR(polylineLength(route.points), route.length, 0.05f);
        EXPECT_EQ(route.points.front(), c.from);
        EXPECT_EQ(route.points.back(), c.goal);
    }
}

TEST_F(RoadRoute, TheNearestGoalIsNearestByRoadNotAsTheCrowFlies) {
    // Inside the block to the north-east, 97 m away straight but 204 by road; the marker 110 m
    // south is 112 by road.
    const std::vector<glm::vec2> goals{{98, -40}, {0, -170}};
    RouteFinder finder(*roads);
    const RouteFinder::Route route = finder.nearest(kSpawn, goals);
    EXPECT_EQ(route.goal, 1);
    EXPECT_NEAR(route.length, 112.0f, 0.05f);
    EXPECT_NEAR(finder.nearest(kSpawn, {goals[0]}).length, 2 + 60 + 100 + 40 + 2, 0.05f);
}

TEST_F(RoadRoute, EveryRoadTrackAndPadIsOneNetwork) {
    // Every junction and bend can be reached from the spawn: the tracks meet the loop, the pads
    // meet their roads, the regions' roads meet the roads between them.
    RouteFinder finder(*roads);
    for (int node = 0; node < roads->nodeCount(); ++node)
        ASSERT_TRUE(finder.nearest(kSpawn, {roads->node(node)}).found())
            << "node at " << roads->node(node).x << ", " << roads->node(node).y;
}

TEST(RoadNetworkPieces, AGoalOnRoadsThatMeetNoneOfTheRidersIsNotReached) {
    RoadNetwork roads;
    roads.addLine({{0, 0}, {100, 0}});
    roads.addLine({{0, 50}, {100, 50}}); // a parallel road that never joins the first
    RouteFinder finder(roads);
    EXPECT_FALSE(finder.nearest({10, 2}, {{50, 52}}).found());
    EXPECT_TRUE(finder.nearest({10, 2}, {{50, 52}, {90, 1}}).found());
    // Joined at their ends, the second is reached: 90 along, 50 up the join, 50 back, 2 off.
    roads.addLine({{100, 0}, {100, 50}});
    RouteFinder joined(roads);
    const RouteFinder::Route route = joined.nearest({10, 0}, {{50, 52}});
    ASSERT_TRUE(route.found());
    EXPECT_NEAR(route.length, 90 + 50 + 50 + 2, 1e-3f);
}

TEST(RoadNetworkPieces, NoRoadsOrNoGoalsGiveNoRoute) {
    RoadNetwork none;
    EXPECT_FALSE(RouteFinder(none).nearest({0, 0}, {{10, 10}}).found());
    RoadNetwork roads;
    roads.addLine({{0, 0}, {100, 0}});
    EXPECT_FALSE(RouteFinder(roads).nearest({0, 0}, {}).found());
}
