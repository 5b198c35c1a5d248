// Rides on the real physics of the test track, with the keys a player would press.
#include "engine/core/MathUtil.h"
#include "engine/physics/WheelCollider.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UI_GamePlayScene.h"
#include "support/RideFixture.h"

class RideScenario : public RideFixture {};

TEST_F(RideScenario, FullThrottleReachesSpeedInHighGearThenBrakesToAStop) {
    BikeControl& b = startTrack();
    ride(0.5f); // settle on the suspension
    press("W");
    bool stayedDown = true;
    ride(11.0f, [&] { // the free bike is a learner's: about 9 s to 100
        stayedDown = stayedDown && b.grounded && !b.crash;
        return false;
    });
    EXPECT_TRUE(stayedDown);
    EXPECT_GE(b.speed, 100.0f);
    EXPECT_GE(b.currentGear, 3);

    release("W");
    press("S");
    float lowest = b.speed;
    ride(6.0f, [&] {
        lowest = std::min(lowest, b.speed);
        return lowest < 5.0f;
    });
    EXPECT_LT(lowest, 5.0f);
    EXPECT_FALSE(b.crash);
}

TEST_F(RideScenario, FullSteeringAtFiftyTurnsTheBikeAndKeepsItUpright) {
    BikeControl& b = startTrack();
    press("W");
    ride(10.0f, [&] { return b.speed >= 50.0f; });
    ASSERT_GE(b.speed, 50.0f);
    float start = heading();
    press("D");
    bool stayedUp = true, throttle = true;
    ride(3.0f, [&] {
        stayedUp = stayedUp && upright() && !b.crash;
        // Held about 50: the throttle opens the engine all the way, so the rider works it.
        bool wanted = b.speed < 50.0f;
        if (wanted != throttle) wanted ? press("W") : release("W");
        throttle = wanted;
        return false;
    });
    EXPECT_TRUE(stayedUp);
    EXPECT_GT(std::fabs(engine::math::deltaAngle(start, heading())), 60.0f);
    EXPECT_LT(b.speed, 75.0f); // it stayed about 50
}

TEST_F(RideScenario, AParkedBikeStaysPutWithFiniteState) {
    BikeControl& b = startTrack();
    ride(1.0f); // settle on the suspension
    glm::vec3 parked = b.transform().position();
    ride(20.0f);
    glm::vec3 now = b.transform().position();
    EXPECT_LT(glm::distance(parked, now), 0.05f);
    for (float value : {now.x, now.y, now.z, b.speed, b.motorRPM, b.steer, b.Wheelie, b.MotorRotation})
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_TRUE(upright());
}

TEST_F(RideScenario, RollLockHoldsWhicheverWayTheBikeFaces) {
    for (float yaw : {0.0f, 90.0f}) {
        BikeControl& b = startTrack(glm::vec4(0.0f, 0.5f, 50.0f, yaw));
        ride(0.5f);
        EXPECT_NEAR(engine::math::deltaAngle(heading(), yaw), 0.0f, 3.0f); // settling may turn it a little
        press("W");
        press("D");
        bool stayedUp = true;
        ride(4.0f, [&] {
            stayedUp = stayedUp && upright();
            return false;
        });
        EXPECT_TRUE(stayedUp) << "yaw " << yaw;
        EXPECT_FALSE(b.crash);
        release("W");
        release("D");
    }
}

TEST_F(RideScenario, DroppingOffAMetreHighPlatformLandsUpright) {
    BikeControl& b = startTrack(glm::vec4(100.0f, 1.5f, 160.0f, 0.0f));
    press("W");
    bool left = false;
    ride(8.0f, [&] {
        left = left || b.transform().position().z > 203.0f;
        return left && b.grounded && b.transform().position().y < 0.8f;
    });
    ASSERT_TRUE(left);
    ride(1.0f);
    EXPECT_TRUE(upright());
    EXPECT_FALSE(b.crash);
    EXPECT_LT(b.transform().position().y, 0.8f); // down on the street
}

TEST_F(RideScenario, FlightEarnsItsBonusOnlyAboveHalfASecondOfWheelTime) {
    struct Case {
        float dropHeight;
        bool paid;
    };
    // 1.5 m is about 0.3 s of full flight (0.6 s of wheel time); 0.8 m well under 0.25 s.
    for (const Case& c : {Case{1.5f, true}, Case{0.8f, false}}) {
        store->deleteAll();
        BikeControl& b = startTrack(glm::vec4(0.0f, 0.45f + c.dropHeight, 0.0f, 0.0f));
        float longest = 0.0f;
        ride(3.0f, [&] {
            longest = std::max(longest, b.inAirTime);
            return false;
        });
        int cash = SaveSystem::CreateOrGetSaves().currency_dollars;
        if (c.paid) {
            EXPECT_GT(longest, 0.55f);
            EXPECT_LT(longest, 0.75f);
            EXPECT_EQ(cash, static_cast<int>(longest * b.inAirTimeBonusMultipler)) << longest;
            EXPECT_NEAR(cash, 6, 1);
        } else {
            EXPECT_LT(longest, 0.5f);
            EXPECT_EQ(cash, 0);
        }
        EXPECT_EQ(b.inAirTime, 0.0f);
        EXPECT_TRUE(upright());
    }
}

TEST_F(RideScenario, FullThrottleAndFullBrakesKeepTheTyresAtTheirGrip) {
    BikeControl& b = startTrack();
    ride(0.5f);
    engine::WheelCollider& rear = *b.wheels[1].collider;
    press("W");
    float mostSpin = 0.0f;
    ride(0.5f); // the tyre bites
    ride(3.0f, [&] {
        engine::WheelHit hit;
        if (rear.getGroundHit(hit)) mostSpin = std::max(mostSpin, -hit.forwardSlip);
        return false;
    });
    EXPECT_LT(mostSpin, 1.0f); // never twice the ground's speed; spinning freely it would be many times that
    ride(20.0f, [&] { return b.speed >= 100.0f; });
    ASSERT_GE(b.speed, 100.0f);

    release("W");
    press("S");
    bool rolling = true;
    ride(6.0f, [&] {
        for (const WheelComponent& wheel : b.wheels)
            rolling = rolling && (b.speed < 10.0f || wheel.collider->rpm() > 0.0f);
        return b.speed < 1.0f;
    });
    EXPECT_TRUE(rolling); // neither wheel locked
    EXPECT_LT(b.speed, 1.0f);
}
