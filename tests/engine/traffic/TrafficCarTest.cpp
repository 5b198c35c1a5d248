/*
 * Drives cars through a real engine and checks how they queue, take a corner and push a loose
 * body. Each test lays out its lanes first, then places cars at a distance along lane 0, steps the
 * world and reads positions, headings and speeds back. With pooling off, the cars placed by hand
 * are the only ones on the road.
 */
#include "engine/traffic/TrafficCar.h"

#include "TrafficFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"

namespace engine::test {
namespace {

class TrafficCarTest : public TrafficTest {
protected:
    // Cars placed by hand only: the pool spawns nothing.
    TrafficCar& place(float distance) {
        traffic->pooling = false;
        TrafficCar* car = traffic->spawn(0, distance);
        EXPECT_NE(car, nullptr);
        return *car;
    }
};

TEST_F(TrafficCarTest, QueuesBehindTheFollowedObjectAndACarStoppedForItThenDrivesOn) {
    traffic->lanes = {straightLane(400.0f)};
    Transform& player = marker("Player", {0.0f, 0.5f, 100.0f});
    traffic->follow = player;
    TrafficCar& first = place(40.0f);
    TrafficCar& second = place(10.0f);
    // From 40 m to the player at 100 m is about 5 s at 12 m/s, so 12 s leave time for the first
    // car to stop and the second to close up behind it.
    run(12.0f);

    EXPECT_EQ(first.speed(), 0.0f);
    EXPECT_EQ(second.speed(), 0.0f);
    const float beforePlayer = player.position().z - first.transform().position().z;
    EXPECT_GT(beforePlayer, 5.0f);
    EXPECT_LT(beforePlayer, 12.0f);
    const float gap = first.transform().position().z - second.transform().position().z;
    EXPECT_NEAR(gap, 6.0f, 0.5f);

    player.setPosition({10.0f, 0.5f, 100.0f}); // off the road
    // Keeps the smallest gap of the whole drive, since the second car could come too near while
    // pulling away and have dropped back again by the end.
    float closest = gap;
    for (int i = 0; i < 400; ++i) {
        step();
        closest = std::min(closest, first.transform().position().z - second.transform().position().z);
    }
    EXPECT_GT(first.transform().position().z, 140.0f);
    EXPECT_GT(second.transform().position().z, 125.0f);
    EXPECT_NEAR(first.speed(), 12.0f, 1e-3f);
    // Positions are the cars' centres, which are one car length apart when bumpers touch, so this
    // asks for more than 1.5 m of clear road.
    EXPECT_GT(closest, TrafficCar::kLength + 1.5f);
}

TEST_F(TrafficCarTest, SteersSmoothlyRoundACornerAndFacesAlongTheLane) {
    // A right angle from +Z to +X after 50 m. The car starts 20 m along and meets the corner after
    // another 30 m.
    traffic->lanes = {{{glm::vec3(0.0f), glm::vec3(0, 0, 50), glm::vec3(50, 0, 50)}, 12.0f, {}}};
    TrafficCar& car = place(20.0f);
    EXPECT_NEAR(car.transform().forward().z, 1.0f, 1e-5f);
    glm::quat previous = car.transform().rotation();
    float sharpest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        step();
        // A car that snapped round the corner would show 90 degrees in a single step here.
        sharpest = std::max(sharpest, math::angle(previous, car.transform().rotation()));
        previous = car.transform().rotation();
        EXPECT_LE(distanceToLane(traffic->lanes[0], car.transform().position()), 1e-3f);
    }
    EXPECT_GT(car.transform().position().x, 15.0f);
    EXPECT_NEAR(car.transform().forward().x, 1.0f, 1e-5f);
    EXPECT_LT(sharpest, 6.0f); // degrees in one step at 12 m/s
}

TEST_F(TrafficCarTest, PushesADynamicBodyInItsWay) {
    traffic->lanes = {straightLane(400.0f, 10.0f)};
    GameObject& crate = scene().createObject("Crate");
    crate.transform().setPosition({0.0f, 0.5f, 60.0f});
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>().setMass(150.0f);
    TrafficCar& car = place(30.0f);
    // Unhindered, 6 s at 10 m/s would take the car from 30 m to 90 m. It must pass 80 m, so the
    // crate may cost it little speed, while the crate itself must be carried at least 15 m from
    // its place at 60 m.
    run(6.0f);
    EXPECT_GT(crate.transform().position().z, 75.0f);
    EXPECT_GT(car.transform().position().z, 80.0f);
}

} // namespace
} // namespace engine::test
