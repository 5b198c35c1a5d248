/*
 * Checks the ride camera and the controls that go through it, and how a finger drag becomes camera
 * spin. The camera tests ride a real bike and reach the camera through the game manager, so a
 * track has to be loaded before they touch it. The touch tests need no bike: they build a small
 * canvas with a tagged area, queue touches one frame at a time and read the spin from the rig's
 * axis service. Queued input takes effect when a frame runs, so the order of queueing, running and
 * checking matters throughout.
 */
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rig/RigAxisInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/FlashingLights.h"
#include "game/riding/LimitCameraRotation.h"
#include "game/save/SaveSystem.h"
#include "support/RideFixture.h"

class CameraControls : public RideFixture {
protected:
    // Looked up at each call, so it gives the camera of the track that is loaded now. A track with
    // a bike camera has to be running first.
    BikeCamera& camera() { return *GameManager::Instance().bikeCamera; }
};

TEST_F(CameraControls, GearLabelAndRevBarFollowTheGearbox) {
    // The neutral flag matters for a manual gearbox, the speed for an automatic one. An automatic
    // at 0.5 shows N in gear 1, while a manual standing still shows its real gear, R or 2.
    struct Case {
        bool automatic;
        bool neutral;
        int gear;
        float speed;
        const char* label;
        engine::Color color;
    };
    // Forward gears are green, reverse is red and neutral is white. The colours are compared
    // exactly, so they have to match the ones the camera uses.
    const engine::Color green{0.2f, 0.9f, 0.3f, 1.0f}, red{0.95f, 0.2f, 0.15f, 1.0f}, white = engine::Color::white();
    const Case cases[] = {
        {true, false, 1, 0.5f, "N", white}, // standing still shows N even in gear 1
        {true, false, 3, 40.0f, "3", green}, {true, false, 0, 10.0f, "R", red},   {false, true, 0, 10.0f, "N", white},
        {false, false, 0, 0.0f, "R", red},   {false, false, 2, 0.0f, "2", green},
    };
    BikeControl& b = startTrack();
    ride(0.1f);
    for (const Case& c : cases) {
        b.bikeSetting.automaticGear = c.automatic;
        b.NeutralGear = c.neutral;
        b.currentGear = c.gear;
        b.speed = c.speed;
        // Called by hand straight after the fields are set. A frame in between would let the bike
        // work out its own gear and speed and overwrite the case.
        camera().ShowBikeUI();
        EXPECT_EQ(camera().BikeUI.GearText->text(), c.label) << c.gear << " " << c.speed;
        EXPECT_EQ(camera().BikeUI.GearText->color(), c.color) << c.gear << " " << c.speed;
    }
    // Both points lie on the line rpm / 20 - 50: 0 gives -50, and 5500 gives 275 - 50 = 225. The
    // bar's zero therefore isn't at zero revs.
    for (auto [rpm, bar] : {std::pair{0.0f, -50.0f}, std::pair{5500.0f, 225.0f}}) {
        b.motorRPM = rpm;
        camera().ShowBikeUI();
        EXPECT_FLOAT_EQ(camera().BikeUI.speedSlider->value(), bar);
    }
}

TEST_F(CameraControls, ResetSetsTheBikeUprightWhereItIsOncePerTwoSeconds) {
    BikeControl& b = startTrack(glm::vec4(0.0f, 1.5f, 50.0f, 0.0f));
    body().setRotation(engine::math::euler(0.0f, 0.0f, 180.0f)); // it falls on its back and stays there
    ride(2.0f);
    ASSERT_LT(b.transform().up().y, -0.9f);
    glm::vec3 lying = b.transform().position();
    // A full press takes two frames, one down and one up, so that calling this again makes a new
    // press and not a held key.
    auto pressG = [&] {
        press("G");
        ride(kFrame);
        release("G");
        ride(kFrame);
    };
    pressG();
    // The reset starts a wait of two seconds that counts down in restTime. The rest of the press
    // has used a little of it already.
    EXPECT_GT(camera().restTime, 1.9f);
    float highest = lying.y;
    // The condition is there to look at the height on each check. It returns false so that the
    // ride runs its full second and the peak isn't missed.
    ride(1.0f, [&] {
        highest = std::max(highest, b.transform().position().y);
        return false;
    });
    EXPECT_TRUE(upright());
    EXPECT_TRUE(b.grounded);
    EXPECT_LT(highest, lying.y + 0.5f); // a small lift, no throw into the air
    glm::vec3 standing = b.transform().position();
    // Just x and z are compared, since the height has to change when the bike is turned back onto
    // its wheels.
    EXPECT_LT(glm::distance(glm::vec2(standing.x, standing.z), glm::vec2(lying.x, lying.z)), 0.5f);
    float restBefore = camera().restTime;
    pressG();
    // A reset that was let through would have set the wait back to about two seconds, so a smaller
    // value proves that the press was refused.
    EXPECT_LT(camera().restTime, restBefore); // ignored: still counting down
    // Together with the second above this is more than two seconds since the reset, and the wait
    // must stop at exactly 0 and not run below it.
    ride(1.2f);
    EXPECT_EQ(camera().restTime, 0.0f);
}

TEST_F(CameraControls, ResettingOverAndOverIsNoFlightAndPaysNothing) {
    BikeControl& b = startTrack();
    ride(1.0f);
    float start = b.transform().position().y;
    float highest = start;
    for (int reset = 0; reset < 8; ++reset) { // a reset as soon as one is allowed again
        press("G");
        ride(kFrame);
        release("G");
        // 2.5 s is longer than the two-second wait, so the next press is accepted. The height is
        // sampled throughout, because a lift that adds up over eight resets would show in the
        // peak, not at the end.
        ride(2.5f, [&] {
            highest = std::max(highest, b.transform().position().y);
            return false;
        });
    }
    EXPECT_LT(highest, start + 0.5f);
    // No money has been earned otherwise in this ride, so a reset that was paid like a jump would
    // show in the balance.
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_dollars, 0);
    EXPECT_TRUE(upright());
}

TEST_F(CameraControls, TheCameraStaysOnTheRidersSideOfABuilding) {
    // On the pavement with the bike's back to a building's front, 2.5 m away: the follow view's
    // 5 m would be inside the building.
    services->developer().spawn = glm::vec4(10.5f, 0.7f, -60.0f, 270.0f);
    load("Freeroam");
    ride(2.0f);
    BikeCamera& cam = camera();
    // The point the camera looks at, above the bike by the camera's own height. The distance from
    // here to the eye is the one that a wall shortens.
    glm::vec3 aim = cam.target->position() + glm::vec3(0.0f, cam.height, 0.0f);
    glm::vec3 eye = cam.transform().position();
    EXPECT_LT(glm::distance(aim, eye), cam.distance - 1.0f); // drawn in
    auto& physics = activeScene().service<engine::PhysicsWorld>();
    // The bike and the rider are taken out of the mask because the ray starts right at them and
    // would hit them before it met a wall.
    const std::uint32_t world = engine::PhysicsWorld::kAllLayers & ~(1u << Layers::Bike | 1u << Layers::Rider);
    EXPECT_FALSE(physics.raycast(aim, eye - aim, glm::distance(aim, eye), world)) << "a wall between rider and camera";
    // The ray ends at the eye and can't see a wall just behind or beside it, so a small sphere
    // around the eye checks that as well.
    EXPECT_TRUE(physics.overlapSphere(eye, 0.3f, world).empty()) << "the camera is inside something";
}

TEST_F(CameraControls, HandBrakeBlipEndsUnlessForwardIsHeld) {
    BikeControl& b = startTrack();
    ride(0.1f);
    for (bool holdForward : {false, true}) {
        // The hand brake brings a short burst of throttle with it. With forward at 0, accel is
        // still 1 after 0.1 s and back to 0 by 0.25 s; with forward held, it stays at 1 because
        // the burst's end mustn't cancel the rider's own throttle.
        camera().BikeAccelForward(holdForward ? 1.0f : 0.0f);
        camera().BikeHandBrake(true);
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
    // The follow view is number 0 and the viewpoints come after it, so a full round is one switch
    // more than there are viewpoints. With two of them the numbers would run 1, 2, 0.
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
    // Added after the first press on purpose: the switch has to find the lights on the bike at the
    // time of the press, not from what was there at the start.
    auto& lights = camera().target->gameObject().addComponent<FlashingLights>();
    camera().PoliceLightSwitch();
    EXPECT_TRUE(lights.on);
    camera().PoliceLightSwitch();
    EXPECT_FALSE(lights.on);
}

TEST_F(CameraControls, TiltSteeringOverridesTheButtons) {
    // The settings are changed in a copy and saved before the track starts, so the ride begins
    // with tilt steering already chosen.
    SettingsSaves settings = SaveSystem::CreateOrGetSettingsSaves();
    settings.controlMethod = 1; // steering by tilting the phone
    SaveSystem::SaveSettingsData(settings);
    BikeControl& b = startTrack();
    ride(kFrame);
    // Tilt gives full lock or nothing: 0.2 is already enough for -1, and 0.05 falls in the dead
    // zone around level.
    for (auto [tilt, steer] : {std::pair{0.3f, 1.0f}, std::pair{-0.2f, -1.0f}, std::pair{0.05f, 0.0f}}) {
        // The button asks for half lock each time, a value that none of the results has, so any
        // influence from it would show.
        camera().BikeSteer(0.5f);
        engine->input().queueAcceleration({tilt, 0, 0});
        ride(1.0f); // long enough for the handlebar to get all the way there
        EXPECT_EQ(b.steer, steer) << tilt;
    }
}

// A screen with one touch area and a look component, without a track or bike. The tests decide
// where each finger starts and moves.
class TouchLook : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameObject& canvas = activeScene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& area = activeScene().createObject("SpinArea", &canvas.transform());
        auto& rect = area.addComponent<engine::UiRect>();
        // The anchors run from the middle of the bottom edge to the top right corner. An x of 200
        // is therefore outside the area, and 1400 or 1500 inside it.
        rect.setAnchors({0.5f, 0}, {1, 1}); // the right half of the screen
        area.addComponent<engine::Image>();
        area.setTag(Tags::CameraControl);
        look = &activeScene().createObject("Look").addComponent<LimitCameraRotation>();
        // One frame passes before the first touch, so the new objects are started and the area has
        // its place on the screen.
        runFrames(1);
    }
    void touch(int id, glm::vec2 at, engine::TouchPhase phase) {
        // Each phase gets a frame of its own, so a began and a moved can't fall together and the
        // spin read afterwards belongs to this event alone.
        engine->input().queueTouch(id, at, phase);
        runFrames(1);
    }
    float spin() { return services->rigAxes().axis("Mouse X"); }
    LimitCameraRotation* look = nullptr;
};

TEST_F(TouchLook, OnlyATouchThatBeganOnTheAreaSpinsTheCamera) {
    using engine::TouchPhase;
    touch(0, {200, 500}, TouchPhase::Began);  // outside
    touch(0, {1500, 500}, TouchPhase::Moved); // dragged across the area
    // -1 means that no finger owns the camera. Where the touch began decides it, so dragging into
    // the area later doesn't change that.
    EXPECT_EQ(look->cameraFingerID, -1);
    EXPECT_EQ(spin(), 0.0f);
    touch(0, {1500, 500}, TouchPhase::Ended);

    touch(1, {1400, 500}, TouchPhase::Began);
    // The touch has id 1, yet 0 is expected here: it is the first and only finger down at this
    // point.
    EXPECT_EQ(look->cameraFingerID, 0);
    touch(1, {1500, 500}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(spin(), 10.0f);          // 100 pixels at 10 pixels a unit
    touch(2, {200, 200}, TouchPhase::Began); // a second finger elsewhere takes nothing
    EXPECT_EQ(look->cameraFingerID, 0);

    // Once the owner is gone, the second finger is the first one still down. It began outside the
    // area, so the camera has to be left without an owner.
    touch(1, {1500, 500}, TouchPhase::Ended); // the owner lifts; the other finger does not take over
    EXPECT_EQ(look->cameraFingerID, -1);
    // A drag of 1300 pixels would give a spin of 130 if this finger had been taken on.
    touch(2, {1500, 200}, TouchPhase::Moved);
    EXPECT_EQ(spin(), 0.0f);

    look->CanSwipe(false);
    touch(3, {1400, 500}, TouchPhase::Began);
    EXPECT_EQ(spin(), 0.0f);
}

TEST_F(TouchLook, OtherAxesAreRefusedWithALogLine) {
    // Emptied first, so that the one line counted below can only come from asking for the unknown
    // axis, which also has to read as 0.
    logLines.clear();
    EXPECT_EQ(services->rigAxes().axis("Mouse Y"), 0.0f);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "Input <Mouse Y> not recognized.");
}
