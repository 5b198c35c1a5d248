// The riding component's rules, one step at a time, on bike 0 standing on the test track.
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/Tags.h"
#include "game/garage/BikeSettings.h"
#include "game/save/SaveSystem.h"
#include "support/RideFixture.h"

// The tests write fields of the live component and then run a known number of steps. A step
// computes many of these fields again, so a value has to be set just before the step or call that
// is meant to use it.
class BikeControlRules : public RideFixture {
protected:
    BikeControl& standing() {
        // One second on the track lets the bike settle on its wheels before a test changes
        // anything.
        BikeControl& b = startTrack();
        ride(1.0f);
        return b;
    }
    // A frame of exactly the fixed step runs exactly one physics step.
    void step() { engine->frame(0.02f); }
};

TEST_F(BikeControlRules, GearChangesWaitOutTheirDelays) {
    BikeControl& b = standing();
    b.bikeSetting.automaticGear = true;
    b.NeutralGear = false;
    // Gear 2 is out of neutral and away from both ends, so just the delay can refuse a shift here.
    b.currentGear = 2;
    // A shiftDelay of zero allows a shift at once, so clearing it stands in for waiting the delay
    // out.
    b.shiftDelay = 0.0f;
    b.ShiftUp();
    EXPECT_EQ(b.currentGear, 3);
    b.ShiftUp(); // blocked for a second
    EXPECT_EQ(b.currentGear, 3);
    EXPECT_FLOAT_EQ(b.shiftTime, 1.0f);
    b.shiftDelay = 0.0f;
    b.ShiftDown();
    EXPECT_EQ(b.currentGear, 2);
    EXPECT_FLOAT_EQ(b.shiftTime, 2.0f);
    b.shiftDelay = 0.0f;
    b.currentGear = static_cast<int>(b.bikeSetting.gears.size()) - 1;
    b.ShiftUp(); // no gear above the last
    EXPECT_EQ(b.currentGear, static_cast<int>(b.bikeSetting.gears.size()) - 1);
}

TEST_F(BikeControlRules, ManualGearboxRunsReverseNeutralAndTheGears) {
    BikeControl& b = standing();
    b.bikeSetting.automaticGear = false;
    b.currentGear = 0;
    b.NeutralGear = true;
    // Gear 0 serves as both reverse and neutral, and NeutralGear tells them apart. Going up, the
    // order is reverse, neutral, 1, 2. The path starts in neutral, climbs to 2, goes down to
    // reverse and comes back to 1.
    struct Shift {
        bool up;
        int gear;
        bool neutral;
    };
    const Shift path[] = {{true, 1, false},  {true, 2, false}, {false, 1, false}, {false, 0, true},
                          {false, 0, false}, {true, 0, true},  {true, 1, false}};
    for (const Shift& s : path) {
        b.shiftDelay = 0.0f;
        s.up ? b.ShiftUp() : b.ShiftDown();
        EXPECT_EQ(b.currentGear, s.gear);
        EXPECT_EQ(b.NeutralGear, s.neutral);
    }
}

TEST_F(BikeControlRules, RearGripDivisorStartsNearZeroAndBlendsTowardOne) {
    // Loaded without running a ride, because slip is still 0 only before the first physics step.
    load("TestTrack");
    BikeControl& b = bike();
    EXPECT_EQ(b.slip, 0.0f);
    step(); // front then rear wheel blend it
    // Each of the two wheels moves slip 0.02 of the way to 1 in the step: 0 becomes 0.02, then
    // 0.02 + 0.02 x 0.98 = 0.0396.
    EXPECT_NEAR(b.slip, 0.0396f, 1e-5f);
    // The stiffness is divided by slip, so a small slip means strong grip: at 0.0396 it is about
    // 25 times the set value.
    EXPECT_NEAR(b.wheels[1].collider->sidewaysFriction().stiffness, b.bikeSetting.stiffness / 0.0396f, 1e-2f);
    // 5 s is 250 steps with two blends each, which leaves practically nothing of the gap to 1.
    ride(5.0f);
    EXPECT_NEAR(b.slip, 1.0f, 0.01f);
}

TEST_F(BikeControlRules, RevLimiterFallsBackTo5200) {
    BikeControl& b = standing();
    b.bikeSetting.automaticGear = false;
    b.currentGear = 0;
    b.NeutralGear = true; // the engine sample is the throttle: 2 x idle x 1, through the reverse ratio
    press("W");
    ride(1.0f);
    // The sums below hold only at full throttle, so the test stops if the input hasn't got there.
    // The sign doesn't matter for them.
    ASSERT_EQ(std::fabs(b.accel), 1.0f); // standing in gear 0, the reverse latch flips it
    b.motorRPM = 5499.0f;                // 0.95 x 5499 + 0.05 x 14000 = 5924, past the limit
    step();
    // The limiter doesn't hold the revs at the limit but drops them to a fixed value, hence the
    // exact comparison.
    EXPECT_EQ(b.motorRPM, 5200.0f);
    b.motorRPM = 5000.0f; // 0.95 x 5000 + 700 = 5450 stays
    step();
    EXPECT_FLOAT_EQ(b.motorRPM, 5450.0f);
}

TEST_F(BikeControlRules, NoDriveAtTheSpeedLimitButABrake) {
    BikeControl& b = standing();
    b.bikeSetting.LimitForwardSpeed = 0.0f; // every speed is at or above the limit
    press("W");
    ride(0.3f);
    // The throttle is held, so the missing torque comes from the limit and not from a lack of
    // input. The brake is put on at the same time.
    EXPECT_EQ(b.wheels[1].collider->motorTorque(), 0.0f);
    EXPECT_EQ(b.wheels[1].collider->brakeTorque(), 2000.0f);
}

TEST_F(BikeControlRules, HandBrakeWithoutThrottleLeavesTheFrontBrakeAsItWas) {
    BikeControl& b = standing();
    // A marker that the step would hardly set by itself: finding it unchanged afterwards shows
    // that the front brake wasn't written at all, while the rear one gets the full brake power.
    b.wheels[0].collider->setBrakeTorque(1234.0f);
    engine->input().queueButton("Jump", true);
    ride(0.1f);
    EXPECT_EQ(b.wheels[0].collider->brakeTorque(), 1234.0f);
    EXPECT_EQ(b.wheels[1].collider->brakeTorque(), b.bikeSetting.brakePower);
}

TEST_F(BikeControlRules, ManualBikeStartsInNeutralAndRevsWithoutMoving) {
    // The store is emptied and the bike saved before the track starts, so that the ride comes up
    // on this bike. The check on automaticGear confirms that it did.
    store->deleteAll();
    SaveSystem::SavePurchasedBike(3, true, true, 0, 0, nullptr); // the manual twin
    BikeControl& b = startTrack();
    ride(1.0f);
    ASSERT_FALSE(b.bikeSetting.automaticGear);
    EXPECT_TRUE(b.NeutralGear);
    EXPECT_EQ(b.currentGear, 0);
    glm::vec3 start = b.transform().position();
    press("W");
    ride(3.0f);
    EXPECT_GT(b.motorRPM, 1000.0f);
    // The revs climb but no torque gets to the rear wheel. The small allowance is for the bike
    // shifting a little on its suspension.
    EXPECT_LT(glm::distance(start, b.transform().position()), 0.1f);
    EXPECT_EQ(b.wheels[1].collider->motorTorque(), 0.0f);
}

TEST_F(BikeControlRules, BoostDrainsTheReserveAndPullsHarder) {
    // Measures the speed gained in 1.5 s from a like starting point, with or without the boost.
    // The store is cleared and the track started again in both runs, so the second doesn't inherit
    // the first one's state.
    auto speedGained = [&](bool boost) {
        store->deleteAll();
        BikeControl& b = startTrack();
        ride(0.5f);
        press("W");
        // Waits for up to 10 s until the bike is fast and in at least second gear, so the
        // comparison is made on the move and not during the pull away.
        ride(10.0f, [&] { return b.speed > 60.0f && b.currentGear >= 2; });
        EXPECT_GT(b.speed, 50.0f);
        float from = b.speed;
        if (boost) press("Left Shift");
        ride(1.5f);
        if (boost) {
            // The reserve starts at 100, as the plain run shows by leaving it there. With the
            // boost on, the engine pulls with shiftPower in place of its usual torque.
            EXPECT_TRUE(b.shifting);
            EXPECT_LT(b.powerShift, 90.0f);
            EXPECT_EQ(b.curTorque, b.bikeSetting.shiftPower);
        } else {
            EXPECT_EQ(b.powerShift, 100.0f);
        }
        // The keys are let go so that they aren't still held in the next run. No frame follows
        // before the return, so the speed read there is still the one under power.
        release("W");
        release("Left Shift");
        return b.speed - from;
    };
    float plain = speedGained(false);
    float boosted = speedGained(true);
    EXPECT_GT(boosted, plain);
}

TEST_F(BikeControlRules, PowerComesFromTheCatalogueRecord) {
    BikeControl& b = standing();
    auto* settings = b.getComponent<BikeSettings>();
    settings->bikeData->maxSpeed = 120.0f;
    // start() is run again by hand because the settings were already applied when the track
    // started. The bike power becomes the record's 120 and the boost power 170, which is 50 more.
    settings->start();
    EXPECT_EQ(b.bikeSetting.bikePower, 120.0f);
    EXPECT_EQ(b.bikeSetting.shiftPower, 170.0f);
}

TEST_F(BikeControlRules, EngineLayersStayInTheIdleMixInReverse) {
    BikeControl& b = standing();
    b.currentGear = 0;
    b.motorRPM = 4000.0f;
    // The step works out gear and revs afresh, so both are put back after it to hold the state
    // being tested. Sixty steps of 0.02 s are 1.2 s, enough for the volumes to blend to their
    // final levels.
    for (int i = 0; i < 60; ++i) step(), b.currentGear = 0, b.motorRPM = 4000.0f;
    EXPECT_NEAR(b.bikeSounds.IdleEngine->volume(), 1.0f, 0.02f);
    EXPECT_NEAR(b.bikeSounds.LowEngine->volume(), 0.5f, 0.02f);
    EXPECT_NEAR(b.bikeSounds.HighEngine->volume(), 0.0f, 0.02f);
}

TEST_F(BikeControlRules, BrakeLightsGlowAtAStandstill) {
    BikeControl& b = standing();
    // The light's brightness eases towards its value, so it gets another second to come within the
    // tolerance.
    ride(1.0f);
    EXPECT_NEAR(b.bikeLights.brakeLights[0]->intensity, 8.0f, 0.05f);
}

TEST_F(BikeControlRules, LooseGroundThrowsParticlesFirmGroundOnlyWhenSkidding) {
    for (const char* surface : {Tags::Dirt, Tags::Street}) {
        BikeControl& b = startTrack();
        // The tag is changed before any ride on this track, so the wheels don't first run on the
        // old surface.
        engine->scenes().find("Ground")->setTag(surface);
        ride(0.5f);
        press("W");
        ride(10.0f, [&] { return b.speed > 30.0f; });
        ride(0.5f);
        ASSERT_TRUE(b.Particle[1]);
        auto* emitter = b.Particle[1]->getComponent<engine::ParticleEmitter>();
        // Compared as a string, since comparing two plain character pointers would compare
        // addresses and not the text.
        bool loose = std::string(surface) == Tags::Dirt;
        EXPECT_EQ(emitter->emitting, loose) << surface;
        if (loose) {
            EXPECT_FLOAT_EQ(b.Particle[1]->getComponent<engine::AudioSource>()->volume(), 0.5f);
        }
        release("W");
    }
}

TEST_F(BikeControlRules, BothControlModesRideOnEverySource) {
    // accel, steer and brake are what one step must give. The throttle jumps straight to the asked
    // value, while the handlebar moves 0.1 a step in simple mode (5 per second x 0.02 s) and 0.07
    // in touch mode (3.5 per second).
    struct Case {
        const char* name;
        ControlMode mode;
        bool active;
        bool crashed;
        bool axes; // a game controller holds its stick and trigger and its A button
        float accel, steer;
        bool brake;
    };
    // The on-screen controls always ask for throttle and steering; the controller for others.
    const Case cases[] = {
        {"the axes over the screen", ControlMode::simple, true, false, true, 0.6f, -0.1f, true},
        {"the screen where the axes rest", ControlMode::simple, true, false, false, 0.4f, 0.1f, false},
        {"a gentler handlebar in touch mode", ControlMode::touch, true, false, false, 0.4f, 0.07f, false},
        {"simple lets go in a crash", ControlMode::simple, true, true, true, 0.0f, 0.0f, false},
        {"touch holds on in a crash", ControlMode::touch, true, true, true, 0.6f, -0.07f, true},
        {"inactive", ControlMode::touch, false, false, true, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // The expected steering is a single step from a centred handlebar, so each case begins
        // with a newly started track.
        BikeControl& b = standing();
        b.controlMode = c.mode;
        b.activeControl = c.active;
        b.crash = c.crashed;
        // The screen asks for something in all the cases. Where the axes are held too, 0.6 in
        // place of 0.4 shows that they win; where they rest, the screen's values come through.
        b.touchInputs.accelFwd = 0.4f;
        b.touchInputs.steerAmount = 1.0f;
        if (c.axes) {
            engine->input().queueAxis("Vertical", 0.6f);
            engine->input().queueAxis("Horizontal", -1.0f);
            engine->input().queueButton("Jump", true);
        }
        step();
        EXPECT_FLOAT_EQ(b.accel, c.accel) << c.name;
        EXPECT_FLOAT_EQ(b.steer, c.steer) << c.name; // one step of the mode's steering rate
        EXPECT_EQ(b.brake, c.brake) << c.name;
        // Queued axes and buttons stay as they are until changed, so they are set back to rest
        // before the next case spends its first second settling.
        engine->input().queueAxis("Vertical", 0.0f);
        engine->input().queueAxis("Horizontal", 0.0f);
        engine->input().queueButton("Jump", false);
    }
}

TEST_F(BikeControlRules, GearKeysShiftAManualGearboxInEitherControlMode) {
    for (ControlMode mode : {ControlMode::simple, ControlMode::touch}) {
        // The saved bike is set up anew for each mode, so the second pass also starts in neutral.
        store->deleteAll();
        SaveSystem::SavePurchasedBike(3, true, true, 0, 0, nullptr); // the manual twin
        BikeControl& b = startTrack();
        b.controlMode = mode;
        ride(1.5f);
        ASSERT_TRUE(b.NeutralGear);
        press("PageUp");
        // One frame with the key down and one with it up, so that the press is seen once and
        // counts as finished.
        ride(kFrame);
        release("PageUp");
        ride(kFrame);
        EXPECT_EQ(b.currentGear, 1) << static_cast<int>(mode);
        EXPECT_FALSE(b.NeutralGear);
        // An up-shift blocks the next shift for one second, and a PageDown sent before that would
        // be ignored.
        ride(1.1f); // past the up-shift's wait
        press("PageDown");
        ride(kFrame);
        EXPECT_TRUE(b.NeutralGear) << static_cast<int>(mode);
        // Let go here, or the key would still be down when the second mode starts.
        release("PageDown");
    }
}
