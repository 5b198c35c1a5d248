// Auto-throttle and the left-handed layout, as the stored controls record sets them up for the
// next ride: checked on what the ridden bike applies.
#include "engine/ui/UiPointerInput.h"
#include "engine/ui/UiRect.h"
#include "game/save/SaveSystem.h"
#include "support/RideFixture.h"

#include <iterator>
#include <stdexcept>
#include <string>

// Stores a controls record, starts a ride on the test track and compares what the bike applies
// with what the record asks for. Each case goes through startWith, then advances the ride, since
// presses are queued and show on the bike only after frames have run. Touches are aimed at a
// control's current screen rectangle, so they follow it when the layout moves it.
class OneThumbControls : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        // Has to be registered before startTrack loads the scene: the listener gives each newly
        // loaded scene the service that carries presses to its controls.
        engine->scenes().addLoadListener([](engine::Scene& scene) { scene.addService<engine::UiPointerInput>(); });
    }
    // The track ridden from a fresh store whose controls record has these options.
    BikeControl& startWith(bool autoThrottle, bool leftHanded) {
        // The order matters: wiping drops the previous case's record, and the new one must be
        // stored before the track starts for the ride to be set up from it.
        store->deleteAll();
        ControlSaves saves;
        saves.autoThrottle = autoThrottle;
        saves.leftHanded = leftHanded;
        SaveSystem::SaveControlSaves(saves);
        return startTrack();
    }
    engine::UiRect& rectOf(const std::string& name) {
        // The first object of that name wins, and it must carry a UiRect because the result is
        // dereferenced unchecked.
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name) return *object->getComponent<engine::UiRect>();
        throw std::runtime_error("the ride HUD has no " + name);
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: with x
    // from 0 to 10 and from 10 to 20, 10 < 10 is false.
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    void touch(int finger, const std::string& control, engine::TouchPhase phase) {
        engine->input().queueTouch(finger, rectOf(control).screenRect().center(), phase);
    }
};

TEST_F(OneThumbControls, AutoThrottleRidesUntilABrakeIsAsked) {
    for (bool autoThrottle : {false, true}) {
        SCOPED_TRACE(autoThrottle ? "auto-throttle" : "without");
        BikeControl& b = startWith(autoThrottle, false);
        ride(3.0f); // nothing held
        EXPECT_EQ(b.accel, autoThrottle ? 1.0f : 0.0f);
        // Checked both ways: above 20 with auto-throttle, not above it without.
        EXPECT_EQ(b.speed > 20.0f, autoThrottle);
        if (!autoThrottle) continue;
        touch(0, "AddForceDown:-1", engine::TouchPhase::Began); // the brake under the thumb
        ride(0.5f);
        EXPECT_EQ(b.accel, -1.0f);
        touch(0, "AddForceDown:-1", engine::TouchPhase::Ended);
        press("S"); // the brake key too
        ride(0.5f);
        // Only the sign is checked for the key, where the button had to give exactly -1.
        EXPECT_LT(b.accel, 0.0f);
        release("S");
        ride(0.5f);
        EXPECT_EQ(b.accel, 1.0f);
    }
}

TEST_F(OneThumbControls, LeftHandedMirrorsTheTouchControlsAndTheyStillRide) {
    for (bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        BikeControl& b = startWith(false, leftHanded);
        ride(kFrame);
        const float middle = 960.0f; // of the reference width
        EXPECT_EQ(rectOf("AddForceUp").screenRect().center().x < middle, leftHanded);
        EXPECT_EQ(rectOf("AddBrakeForce").screenRect().center().x < middle, leftHanded);
        // The comparison is turned round here: the steering pair sits on the side opposite the
        // throttle.
        EXPECT_EQ(rectOf("steerButtons").screenRect().center().x > middle, leftHanded);
        // The steering pair keeps left on the left.
        EXPECT_LT(rectOf("AddForceSteer:-1").screenRect().center().x,
                  rectOf("AddForceSteer:1").screenRect().center().x);
        // Nothing a thumb presses or the rider reads lies over another.
        const char* const hud[] = {"ChangeLevel",     "RestartTheBike",    "minimapFrame", "drift",        "light",
                                   "CameraSwitch",    "PoliceLightSwitch", "Speedometer",  "steerButtons", "AddForceUp",
                                   "AddForceDown:-1", "AddBrakeForce",     "BikeShift"};
        // Starting j at i + 1 takes each pair once and never a control with itself: 13 names give
        // 78 pairs.
        for (std::size_t i = 0; i < std::size(hud); ++i)
            for (std::size_t j = i + 1; j < std::size(hud); ++j)
                EXPECT_FALSE(overlap(rectOf(hud[i]).screenRect(), rectOf(hud[j]).screenRect()))
                    << hud[i] << " and " << hud[j];
        // Separate finger numbers keep both presses held together.
        touch(0, "AddForceUp", engine::TouchPhase::Began);
        touch(1, "AddForceSteer:-1", engine::TouchPhase::Began);
        ride(1.0f);
        EXPECT_EQ(b.accel, 1.0f);
        EXPECT_EQ(b.steer, -1.0f);
        touch(0, "AddForceUp", engine::TouchPhase::Ended);
        touch(1, "AddForceSteer:-1", engine::TouchPhase::Ended);
        // Lets the queued lifts be taken in before the next case starts its track.
        ride(0.2f);
    }
}
