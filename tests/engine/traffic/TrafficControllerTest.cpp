/*
 * Runs the pool of traffic cars around a followed object and checks how many cars drive, where
 * they appear and when they are taken back. The tests set lanes, followed object and pooling on
 * the controller, step the world, and then compare the controller's own lists with the state of
 * the car objects. Cars taken off the road stay in the controller's list as inactive objects and
 * are used again, so several checks separate the cars made from the cars active.
 */
#include "engine/traffic/TrafficController.h"

#include "TrafficFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/SceneHelpers.h"

#include <set>

namespace engine::test {
namespace {

using TrafficControllerTest = TrafficTest;

// What the world's manager does when a challenge starts (false) or ends (true).
void switchTraffic(TrafficController& traffic, bool state) {
    traffic.pooling = state;
    // The search meets active objects only. Switching off therefore reaches the cars on the road,
    // while switching on finds none of them again and merely lets the pool work.
    for (TrafficCar* car : findObjectsOfType<TrafficCar>()) car->gameObject().setActive(state);
}

TEST_F(TrafficControllerTest, KeepsCarsDrivingOnTheLanesAroundTheFollowedObject) {
    traffic->lanes = loopLanes();
    traffic->follow = marker("Player", {0.0f, 0.5f, 0.0f});
    run(10.0f);

    std::vector<TrafficCar*> cars = activeCars();
    EXPECT_GE(cars.size(), 20u);
    EXPECT_LE(cars.size(), static_cast<std::size_t>(traffic->targetCars));
    // The controller's count has to agree with a count taken from the objects themselves.
    EXPECT_EQ(traffic->activeCars(), static_cast<int>(cars.size()));
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Transform& t = cars[i]->transform();
        EXPECT_LE(glm::length(t.position()), traffic->recycleRadius);
        EXPECT_LE(distanceToLane(traffic->lanes[static_cast<std::size_t>(cars[i]->lane())], t.position()), 1.0f);
        EXPECT_NEAR(t.forward().y, 0.0f, 1e-4f);
        EXPECT_GT(cars[i]->speed(), 0.0f);
        GameObject& object = cars[i]->gameObject();
        EXPECT_EQ(object.tag(), "Untagged");
        EXPECT_EQ(object.layer(), TrafficCar::kLayer);
        ASSERT_NE(object.getComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(object.getComponent<Rigidbody>()->isKinematic());
        // Starting at i + 1 compares each pair once and no car with itself.
        for (std::size_t j = i + 1; j < cars.size(); ++j)
            EXPECT_FALSE(footprintsOverlap(t, cars[j]->transform())) << cars[i]->gameObject().name() << " " << j;
    }
}

TEST_F(TrafficControllerTest, MakesNoCarsWithPoolingOff) {
    traffic->lanes = loopLanes();
    traffic->follow = marker("Player", {0.0f, 0.5f, 0.0f});
    traffic->pooling = false;
    run(10.0f);
    EXPECT_EQ(traffic->activeCars(), 0);
    // An empty list says that no car was ever made, which the active count of 0 alone would not
    // show.
    EXPECT_TRUE(traffic->cars().empty());
}

TEST_F(TrafficControllerTest, SwitchedOffTrafficComesBackOnlyThroughSpawning) {
    traffic->lanes = loopLanes();
    Transform& player = marker("Player", {0.0f, 0.5f, 0.0f});
    traffic->follow = player;
    run(5.0f);
    // Copied before the switch, so that the same cars can be looked up again at the end.
    const std::vector<Handle<TrafficCar>> made = traffic->cars();
    ASSERT_GE(made.size(), 20u);

    switchTraffic(*traffic, false);
    run(3.0f);
    EXPECT_EQ(traffic->activeCars(), 0);
    // Switching off destroys nothing: the inactive cars stay in the list, ready for reuse.
    EXPECT_EQ(traffic->cars().size(), made.size());

    switchTraffic(*traffic, true);
    EXPECT_EQ(traffic->activeCars(), 0); // switching on reaches no car switched off before
    std::set<const TrafficCar*> seen;
    for (int i = 0; i < 250; ++i) {
        step();
        for (TrafficCar* car : activeCars()) {
            // A car is judged only in the first step it is seen active. After that it may drive
            // anywhere, so later distances say nothing about where it was spawned.
            if (!seen.insert(car).second) continue;
            // Each comes back on a spawn point, out of view range (it may have driven one step).
            float distance = glm::distance(car->transform().position(), player.position());
            EXPECT_GE(distance, traffic->minSpawnRadius - 1.0f);
            EXPECT_LE(distance, traffic->spawnRadius + 1.0f);
        }
    }
    EXPECT_GE(traffic->activeCars(), 20);
    for (const auto& car : made) EXPECT_TRUE(car->gameObject().activeSelf()); // reused before any new one
}

TEST_F(TrafficControllerTest, FollowsThePlayerAndRecyclesCarsLeftBehind) {
    const glm::vec3 elsewhere(2000.0f, 0.0f, 0.0f);
    traffic->lanes = loopLanes();
    for (const TrafficLane& lane : loopLanes(elsewhere)) {
        traffic->lanes.push_back(lane);
        // The lanes made by loopLanes lead to index 0 or 1, which would send these cars back to
        // the first loop. Here each is pointed at its own place: with three lanes in the list the
        // last leads to 2, with four to 3.
        traffic->lanes.back().next = {static_cast<int>(traffic->lanes.size()) - 1};
    }
    Transform& player = marker("Player", {0.0f, 0.5f, 0.0f});
    // `follow` is left unset in this test, so the controller has to find the player by this tag.
    player.gameObject().setTag("Player");
    run(5.0f);
    ASSERT_GE(traffic->activeCars(), 20);

    // A jump of 2000 m leaves all the cars far outside the recycle radius at once.
    player.setPosition(elsewhere + glm::vec3(0.0f, 0.5f, 0.0f));
    run(10.0f);
    EXPECT_GE(traffic->activeCars(), 20);
    EXPECT_LE(static_cast<int>(traffic->cars().size()), traffic->maxCars);
    for (TrafficCar* car : activeCars()) {
        // Lanes 2 and 3 are the distant loops, so no car is still driving on the first pair.
        EXPECT_GE(car->lane(), 2);
        EXPECT_LE(glm::distance(car->transform().position(), player.position()), traffic->recycleRadius);
    }
}

// Pairs the pooling switch with what should become of the car: taken back, or left standing active
// at the end of its lane.
struct DeadEndCase {
    bool pooling;
    bool stillActive;
};

class DeadEndTest : public TrafficTest, public ::testing::WithParamInterface<DeadEndCase> {};

TEST_P(DeadEndTest, CarAtALaneLeadingNowhereWaitsThereUnlessPooled) {
    traffic->lanes = {straightLane(100.0f)};
    traffic->targetCars = 0; // nothing new, only what the pool takes back
    traffic->pooling = GetParam().pooling;
    // A direct spawn works with a target of 0 and with pooling off. The car has 30 m left, about
    // 2.5 s at 12 m/s, so 8 s are ample for it to reach the end.
    TrafficCar* car = traffic->spawn(0, 70.0f);
    ASSERT_NE(car, nullptr);
    run(8.0f);
    EXPECT_EQ(car->gameObject().activeSelf(), GetParam().stillActive);
    // This and the position are checked in both cases: taking the car back makes it inactive but
    // leaves it where it stopped.
    EXPECT_TRUE(car->atDeadEnd());
    EXPECT_NEAR(car->transform().position().z, 100.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Pooling, DeadEndTest, ::testing::Values(DeadEndCase{true, false}, DeadEndCase{false, true}));

TEST(TrafficRepeat, SameSeedDrivesTheSameTraffic) {
    auto positions = [] {
        // The world lives inside the lambda and its engine is destroyed before the second run
        // starts, so the two runs share no objects.
        TrafficWorld world;
        world.traffic->lanes = loopLanes();
        world.traffic->follow = world.marker("Player", {0.0f, 0.5f, 0.0f});
        world.run(6.0f);
        std::vector<glm::vec3> at;
        for (const auto& car : world.traffic->cars()) at.push_back(car->transform().position());
        return at;
    };
    std::vector<glm::vec3> first = positions();
    ASSERT_FALSE(first.empty());
    // The floats are compared exactly and in list order, so even a small difference in spawning,
    // step order or arithmetic fails the test.
    EXPECT_EQ(first, positions());
}

} // namespace
} // namespace engine::test
