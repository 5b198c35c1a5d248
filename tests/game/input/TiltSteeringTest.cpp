// Tilt steering: the calibrated neutral, the dead zone and the sensitivity, as a table; and the
// same settings, calibrated on the controls page, steering the ridden bike.
#include "game/input/TiltSteering.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/riding/BikeControl.h"
#include "game/save/SaveSystem.h"
#include "support/GarageFixture.h"

TEST(TiltSteering, CalibrationDeadZoneAndSensitivity) {
    struct Case {
        const char* what;
        float neutral, deadZone, sensitivity, tilt, steer;
    };
    // Steer is the tilt away from neutral, less the dead zone, times 10 and the sensitivity,
    // clamped to -1..1. Tilt 0.125 with dead zone 0.1 and sensitivity 2 gives 0.025 * 10 * 2 =
    // 0.5. Starting from the zone's edge avoids a jump on leaving it.
    const Case cases[] = {
        {"held level", 0.0f, 0.1f, 1.0f, 0.0f, 0.0f},
        {"inside the dead zone", 0.0f, 0.1f, 1.0f, 0.09f, 0.0f},
        {"at its edge", 0.0f, 0.1f, 1.0f, -0.1f, 0.0f},
        {"half way to full lock", 0.0f, 0.1f, 1.0f, 0.15f, 0.5f},
        {"full lock", 0.0f, 0.1f, 1.0f, 0.2f, 1.0f},
        {"beyond full lock", 0.0f, 0.1f, 1.0f, -0.6f, -1.0f},
        {"no dead zone", 0.0f, 0.0f, 1.0f, 0.02f, 0.2f},
        {"twice as sensitive", 0.0f, 0.1f, 2.0f, 0.125f, 0.5f},
        {"a quarter as sensitive", 0.0f, 0.1f, 0.25f, 0.2f, 0.25f},
        {"calibrated tilted: its neutral is level", 0.3f, 0.1f, 1.0f, 0.3f, 0.0f},
        {"calibrated tilted: inside the dead zone", 0.3f, 0.1f, 1.0f, 0.22f, 0.0f},
        {"calibrated tilted: flat now steers left", 0.3f, 0.1f, 1.0f, 0.0f, -1.0f},
        {"calibrated tilted: further right", 0.3f, 0.1f, 1.0f, 0.45f, 0.5f},
    };
    for (const Case& c : cases) {
        const TiltSettings settings{c.neutral, c.deadZone, c.sensitivity};
        // Only the first component varies; the other two keep the attitude of a phone held upright
        // and do not affect the result.
        EXPECT_NEAR(TiltSteering::steer({c.tilt, -0.8f, -0.5f}, settings), c.steer, 1e-5f) << c.what;
    }
    TiltSettings settings;
    TiltSteering::calibrate({0.42f, -0.7f, -0.5f}, settings);
    EXPECT_FLOAT_EQ(settings.neutralX, 0.42f);
    // Exactly zero, although the other two components differ from those at calibration.
    EXPECT_EQ(TiltSteering::steer({0.42f, 0.0f, 0.0f}, settings), 0.0f);
}

class TiltOnTheBike : public GarageFixture {};

TEST_F(TiltOnTheBike, CalibratedOnTheControlsPageTheBikeSteersFromThatAttitude) {
    SettingsSaves settings = SaveSystem::CreateOrGetSettingsSaves();
    settings.controlMethod = 1; // steering by tilting the phone
    SaveSystem::SaveSettingsData(settings);
    enterGarage();
    press("EnableDisableSettingsMenu");
    press("EnableDisableControlsMenu");
    // The reading is only queued; the frame run next lets the input take it up before the
    // calibrate button uses it.
    engine->input().queueAcceleration({0.3f, -0.8f, -0.5f}); // the way this player holds the phone
    runFrames(1);
    press("CalibrateTilt");
    // The press alone must have saved the neutral, as the page is never closed.
    EXPECT_FLOAT_EQ(SaveSystem::CreateOrGetControlSaves().tilt.neutralX, 0.3f);

    load("TestTrack");
    // Fetched after the load, so it is the bike of the scene being ridden.
    BikeControl& bike = *GameManager::Instance().currentBike;
    struct Case {
        float tilt, steer;
    };
    // Dead zone and sensitivity were not touched, so these cases rest on their defaults: 0.35 is
    // 0.05 off neutral and does nothing, 0.45 is 0.15 off and gives half lock.
    for (const Case c : {Case{0.3f, 0.0f}, Case{0.35f, 0.0f}, Case{0.45f, 0.5f}, Case{0.0f, -1.0f}}) {
        engine->input().queueAcceleration({c.tilt, -0.8f, -0.5f});
        runFrames(60, 1.0f / 60.0f); // long enough for the handlebar to get there
        EXPECT_NEAR(bike.steer, c.steer, 1e-4f) << c.tilt;
    }
}
