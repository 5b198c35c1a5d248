#include "engine/rig/RigAxisInput.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/Tags.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/FlashingLights.h"
#include "game/riding/LimitCameraRotation.h"
#include "support/RideFixture.h"

class CameraControls : public RideFixture {
protected:
    BikeCamera& camera() { return *GameManager::Instance().bikeCamera; }
};

TEST_F(CameraControls, GearLabelAndRevBarFollowTheGearbox) {
    struct Case {
        bool automatic;
        bool neutral;
        int gear;
        float speed;
        const char* label;
        engine::Color color;
    };
    const engine::Color green{0.2f, 0.9f, 0.3f, 1.0f}, red{0.95f, 0.2f, 0.15f, 1.0f}, white = engine::Color::white();
    const Case cases[] = {
        {true, false, 1, 0.5f, "N", white}, // standing still shows N even in gear 1
        {true, false, 3, 40.0f, "3", green},
        {true, false, 0, 10.0f, "R", red},
        {false, true, 0, 10.0f, "N", white},
        {false, false, 0, 0.0f, "R", red},
        {false, false, 2, 0.0f, "2", green},
    };
    BikeControl& b = startTrack();
    ride(0.1f);
    for (const Case& c : cases) {
        b.bikeSetting.automaticGear = c.automatic;
        b.NeutralGear = c.neutral;
        b.currentGear = c.gear;
        b.speed = c.speed;
        camera().ShowBikeUI();
        EXPECT_EQ(camera().BikeUI.GearText->text(), c.label) << c.gear << " " << c.speed;
        EXPECT_EQ(camera().BikeUI.GearText->color(), c.color) << c.gear << " " << c.speed;
    }
    for (auto [rpm, bar] : {std::pair{0.0f, -50.0f}, std::pair{5500.0f, 225.0f}}) {
        b.motorRPM = rpm;
        camera().ShowBikeUI();
        EXPECT_FLOAT_EQ(camera().BikeUI.speedSlider->value(), bar);
    }
}

TEST_F(CameraControls, ResetWorksOncePerTwoSeconds) {
    BikeControl& b = startTrack();
    ride(1.0f);
    auto pressG = [&] {
        press("G");
        ride(kFrame);
        release("G");
        ride(kFrame);
    };
    pressG();
    EXPECT_GT(camera().restTime, 1.9f);
    float lift = b.getComponent<engine::Rigidbody>()->velocity().y;
    EXPECT_GT(lift, 1.0f);
    ride(1.0f);
    float restBefore = camera().restTime;
    pressG();
    EXPECT_LT(camera().restTime, restBefore); // ignored: still counting down
    ride(1.2f);
    EXPECT_EQ(camera().restTime, 0.0f);
}

TEST_F(CameraControls, HandBrakeBlipEndsUnlessForwardIsHeld) {
    BikeControl& b = startTrack();
    b.controlMode = ControlMode::touch; // the mode that rides on what the camera writes
    ride(0.1f);
    for (bool holdForward : {false, true}) {
        camera().BikeAccelForward(holdForward ? 1.0f : 0.0f);
        camera().BikeHandBrake(true);
        EXPECT_EQ(b.touchInputs.accelFwd, 1.0f);
        EXPECT_TRUE(b.touchInputs.brake);
        ride(0.1f);
        EXPECT_EQ(b.accel, 1.0f); // the bike's own step took both
        EXPECT_TRUE(b.brake);
        ride(0.15f);
        EXPECT_EQ(b.accel, holdForward ? 1.0f : 0.0f);
    }
}

TEST_F(CameraControls, ViewpointsCycleAndHideTheRider) {
    startTrack();
    ride(0.1f);
    BikeCamera& cam = camera();
    std::size_t views = cam.cameraSwitchView.size();
    for (std::size_t i = 1; i <= views; ++i) {
        cam.CameraSwitch();
        EXPECT_EQ(cam.Switch, static_cast<int>(i));
    }
    cam.CameraSwitch();
    EXPECT_EQ(cam.Switch, 0);
    cam.cameraSwitchView.clear(); // no viewpoints: straight back to the follow view
    cam.CameraSwitch();
    EXPECT_EQ(cam.Switch, 0);
}

TEST_F(CameraControls, PoliceLightsOnlyOnBikesThatCarryThem) {
    startTrack();
    ride(0.1f);
    camera().PoliceLightSwitch();
    EXPECT_EQ(camera().PLValue, 0); // bike 0 has none
    auto& lights = camera().target->gameObject().addComponent<FlashingLights>();
    camera().PoliceLightSwitch();
    EXPECT_TRUE(lights.on);
    camera().PoliceLightSwitch();
    EXPECT_FALSE(lights.on);
}

TEST_F(CameraControls, TiltSteeringOverridesTheButtons) {
    BikeControl& b = startTrack();
    b.controlMode = ControlMode::touch;
    ride(kFrame);
    camera().controlFromAcceleration = true;
    for (auto [tilt, steer] : {std::pair{0.3f, 1.0f}, std::pair{-0.2f, -1.0f}, std::pair{0.05f, 0.0f}}) {
        camera().BikeSteer(0.5f);
        engine->input().queueAcceleration({tilt, 0, 0});
        ride(1.0f); // long enough for the handlebar to get all the way there
        EXPECT_EQ(b.steer, steer) << tilt;
    }
}

class TouchLook : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameObject& canvas = activeScene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& area = activeScene().createObject("SpinArea", &canvas.transform());
        auto& rect = area.addComponent<engine::UiRect>();
        rect.setAnchors({0.5f, 0}, {1, 1}); // the right half of the screen
        area.addComponent<engine::Image>();
        area.setTag(Tags::CameraControl);
        look = &activeScene().createObject("Look").addComponent<LimitCameraRotation>();
        runFrames(1);
    }
    void touch(int id, glm::vec2 at, engine::TouchPhase phase) {
        engine->input().queueTouch(id, at, phase);
        runFrames(1);
    }
    float spin() { return services->rigAxes().axis("Mouse X"); }
    LimitCameraRotation* look = nullptr;
};

TEST_F(TouchLook, OnlyATouchThatBeganOnTheAreaSpinsTheCamera) {
    using engine::TouchPhase;
    touch(0, {200, 500}, TouchPhase::Began); // outside
    touch(0, {1500, 500}, TouchPhase::Moved); // dragged across the area
    EXPECT_EQ(look->cameraFingerID, -1);
    EXPECT_EQ(spin(), 0.0f);
    touch(0, {1500, 500}, TouchPhase::Ended);

    touch(1, {1400, 500}, TouchPhase::Began);
    EXPECT_EQ(look->cameraFingerID, 0);
    touch(1, {1500, 500}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(spin(), 10.0f); // 100 pixels at 10 pixels a unit
    touch(2, {200, 200}, TouchPhase::Began); // a second finger elsewhere takes nothing
    EXPECT_EQ(look->cameraFingerID, 0);

    touch(1, {1500, 500}, TouchPhase::Ended); // the owner lifts; the other finger does not take over
    EXPECT_EQ(look->cameraFingerID, -1);
    touch(2, {1500, 200}, TouchPhase::Moved);
    EXPECT_EQ(spin(), 0.0f);

    look->CanSwipe(false);
    touch(3, {1400, 500}, TouchPhase::Began);
    EXPECT_EQ(spin(), 0.0f);
}

TEST_F(TouchLook, OtherAxesAreRefusedWithALogLine) {
    logLines.clear();
    EXPECT_EQ(services->rigAxes().axis("Mouse Y"), 0.0f);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "Input <Mouse Y> not recognized.");
}
