// Every way a player rides reaches the ridden bike as it is set up in the world: keys, the
// on-screen controls of the ride HUD pressed by a finger, the tilt of the phone and a game
// controller. Each case checks what the bike applied in its own physics step.
#include "engine/ui/UiPointerInput.h"
#include "engine/ui/UiRect.h"
#include "game/save/SaveSystem.h"
#include "support/RideFixture.h"

#include <functional>
#include <stdexcept>
#include <string>

class OnScreenControls : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        // As the game does for every scene: presses, clicks and drags reach the controls.
        engine->scenes().addLoadListener([](engine::Scene& scene) { scene.addService<engine::UiPointerInput>(); });
    }

    // The HUD's object of this name, shown or not.
    engine::GameObject& named(const std::string& name) {
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name) return *object;
        throw std::runtime_error("the ride HUD has no " + name);
    }
    // A finger on the middle of the named control, as the HUD is laid out.
    void touch(int finger, const std::string& control, engine::TouchPhase phase) {
        engine->input().queueTouch(finger, named(control).getComponent<engine::UiRect>()->screenRect().center(), phase);
    }
    bool shown(const std::string& name) { return named(name).activeInHierarchy(); }

    void chooseTilt() {
        SettingsSaves settings = SaveSystem::CreateOrGetSettingsSaves();
        settings.controlMethod = 1;
        SaveSystem::SaveSettingsData(settings);
    }
};

TEST_F(OnScreenControls, EverySourceRidesTheBikeAsItIsSetUp) {
    using engine::TouchPhase;
    struct Case {
        const char* name;
        bool tilt; // the settings' control method steers by tilting the phone
        std::function<void()> hold, letGo;
        float accel, steer;
        bool brake, boost;
    };
    const Case cases[] = {
        {"W key", false, [this] { press("W"); }, [this] { release("W"); }, 1, 0, false, false},
        {"throttle button", false, [this] { touch(0, "AddForceUp", TouchPhase::Began); },
         [this] { touch(0, "AddForceUp", TouchPhase::Ended); }, 1, 0, false, false},
        {"left button", false, [this] { touch(1, "AddForceSteer:-1", TouchPhase::Began); },
         [this] { touch(1, "AddForceSteer:-1", TouchPhase::Ended); }, 0, -1, false, false},
        {"right button", false, [this] { touch(2, "AddForceSteer:1", TouchPhase::Began); },
         [this] { touch(2, "AddForceSteer:1", TouchPhase::Ended); }, 0, 1, false, false},
        {"hand brake button", false, [this] { touch(0, "AddBrakeForce", TouchPhase::Began); },
         [this] { touch(0, "AddBrakeForce", TouchPhase::Ended); }, 0, 0, true, false},
        {"boost button", false, [this] { touch(0, "BikeShift", TouchPhase::Began); },
         [this] { touch(0, "BikeShift", TouchPhase::Ended); }, 0, 0, false, true},
        {"tilt right", true, [this] { engine->input().queueAcceleration({0.3f, 0, 0}); },
         [this] { engine->input().queueAcceleration({0, 0, 0}); }, 0, 1, false, false},
        {"controller stick and trigger", false,
         [this] {
             engine->input().queueAxis("Horizontal", -1.0f);
             engine->input().queueAxis("Vertical", 0.6f);
         },
         [this] {
             engine->input().queueAxis("Horizontal", 0.0f);
             engine->input().queueAxis("Vertical", 0.0f);
         },
         0.6f, -1, false, false},
        {"controller A", false, [this] { engine->input().queueButton("Jump", true); },
         [this] { engine->input().queueButton("Jump", false); }, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->deleteAll();
        if (c.tilt) chooseTilt();
        BikeControl& b = startTrack();
        ride(0.5f);
        c.hold();
        ride(0.8f); // the eased keys, the handlebar and the hand brake's throttle blip have settled
        EXPECT_FLOAT_EQ(b.accel, c.accel);
        EXPECT_FLOAT_EQ(b.steer, c.steer);
        EXPECT_EQ(b.brake, c.brake);
        EXPECT_EQ(b.shift, c.boost);
        c.letGo();
        ride(0.5f);
        EXPECT_EQ(b.accel, 0.0f);
        EXPECT_EQ(b.steer, 0.0f);
        EXPECT_FALSE(b.brake);
        EXPECT_FALSE(b.shift);
    }
}

TEST_F(OnScreenControls, TiltReplacesOnlyTheSteeringButtons) {
    for (bool tilt : {false, true}) {
        SCOPED_TRACE(tilt ? "tilt" : "buttons");
        store->deleteAll();
        if (tilt) chooseTilt();
        startTrack();
        ride(kFrame);
        EXPECT_TRUE(shown("controlPanel"));
        EXPECT_TRUE(shown("AddForceUp"));
        EXPECT_TRUE(shown("AddForceDown:-1"));
        EXPECT_EQ(shown("AddForceSteer:-1"), !tilt);
        EXPECT_EQ(shown("AddForceSteer:1"), !tilt);
    }
}

TEST_F(OnScreenControls, TwoThumbsThrottleAndSteerAtOnce) {
    using engine::TouchPhase;
    BikeControl& b = startTrack();
    ride(0.5f);
    touch(0, "AddForceUp", TouchPhase::Began);
    touch(1, "AddForceSteer:1", TouchPhase::Began);
    ride(3.0f);
    EXPECT_EQ(b.accel, 1.0f);
    EXPECT_EQ(b.steer, 1.0f);
    EXPECT_GT(b.speed, 20.0f);
    EXPECT_GT(b.transform().position().x, 1.0f);    // turning right, off +Z toward +X
    touch(1, "AddForceSteer:1", TouchPhase::Ended); // the steering thumb lifts; the throttle stays
    ride(0.5f);
    EXPECT_EQ(b.accel, 1.0f);
    EXPECT_EQ(b.steer, 0.0f);
}

TEST_F(OnScreenControls, ManualGearKeysShowOnlyForAManualGearboxAndShiftIt) {
    for (bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual" : "automatic");
        store->deleteAll();
        if (manual) SaveSystem::SavePurchasedBike(3, true, true, 0, 0, nullptr); // the manual twin
        BikeControl& b = startTrack();
        ride(1.5f); // past the first gear change's wait
        EXPECT_EQ(shown("manualGearPanel"), manual);
        if (!manual) continue;
        EXPECT_TRUE(b.NeutralGear);
        touch(0, "ShiftUp", engine::TouchPhase::Began);
        ride(kFrame);
        touch(0, "ShiftUp", engine::TouchPhase::Ended);
        ride(kFrame);
        EXPECT_EQ(b.currentGear, 1);
        EXPECT_FALSE(b.NeutralGear);
        glm::vec3 start = b.transform().position();
        press("W");
        ride(2.0f);
        EXPECT_GT(glm::distance(start, b.transform().position()), 3.0f); // in gear, W rides
    }
}
