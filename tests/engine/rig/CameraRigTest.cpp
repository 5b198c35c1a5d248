/*
 * Steps an engine frame by frame and checks how a real camera follows virtual ones. In the first
 * part the brain picks the live view by priority and blends the camera's position and field of
 * view toward it. In the second, an orbit rig turns its view around a target by an input axis.
 * Changes to priorities or input take effect in the next engine frame, so the tests run at least
 * one before they look at the result.
 */
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/OrbitRig.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/ServiceRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-3f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The garage's arrangement: the main view, a second view beside it that a menu raises, and the
// real camera driven by the brain.
struct Views {
    // Owns all the objects below; the pointers stay valid as long as this engine and their objects
    // live. As a member it is constructed before the constructor's body creates anything.
    Engine engine;
    VirtualCamera* second = nullptr;
    VirtualCamera* main = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;

    // The second view is made first, so with equal priorities the main view, activated later, wins.
    Views(int mainPriority, int secondPriority) {
        second = &createObject("SecondView").addComponent<VirtualCamera>();
        second->transform().setPosition({10, 2, 0});
        second->fieldOfView = 40.0f;
        second->setPriority(secondPriority);
        GameObject& lookTarget = createObject("LookTarget");
        lookTarget.transform().setPosition({20, 2, 0});
        second->lookAt = &lookTarget.transform();

        main = &createObject("MainView").addComponent<VirtualCamera>();
        main->transform().setPosition({0, 2, -5});
        main->setPriority(mainPriority);

        GameObject& cameraObject = createObject("Camera");
        camera = &cameraObject.addComponent<Camera>();
        brain = &cameraObject.addComponent<CameraBrain>();
        // The first frame lets the brain choose a view and put the camera there without a blend,
        // so the tests start from a settled camera.
        engine.frame(kFrame);
    }
    void run(float seconds) {
        // Steps whole frames until the time is reached: half a second takes about 25 of them.
        for (float t = 0.0f; !reached(t, seconds); t += kFrame) engine.frame(kFrame);
    }
    glm::vec3 cameraPosition() const { return camera->transform().position(); }
};

} // namespace

TEST(CameraBrain, RaisingAViewByFiveMakesItLiveAndTheCameraEndsAtItsPose) {
    Views views(10, 8);
    EXPECT_EQ(views.brain->liveCamera(), views.main);
    expectNear(views.cameraPosition(), {0, 2, -5}, "the first view is shown at once");

    // From 8 to 13, which passes the main view's 10.
    views.second->setPriority(views.second->priority() + 5);
    views.run(0.5f);
    EXPECT_EQ(views.brain->liveCamera(), views.second);
    EXPECT_FALSE(views.brain->isBlending());
    expectNear(views.cameraPosition(), {10, 2, 0}, "after the blend");
    EXPECT_FLOAT_EQ(views.camera->fieldOfView, 40.0f);
    expectNear(views.camera->transform().forward(), {1, 0, 0}, "facing the second view's look-at target");
}

TEST(CameraBrain, LoweringAViewGivesTheViewBack) {
    struct Case {
        const char* name;
        int mainPriority, secondPriority;
        std::vector<int> changes; // added to the second view's priority in turn
    };
    const Case cases[] = {
        {"second below main", 10, 8, {5, -5}},
        {"equal priorities", 10, 10, {5, -5}},
        {"raised twice, lowered twice", 10, 10, {5, 5, -5, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Views views(c.mainPriority, c.secondPriority);
        ASSERT_EQ(views.brain->liveCamera(), views.main);
        for (int change : c.changes) {
            // In the last case the second view goes 15, 20, 15, 10. Ending level with the main
            // view must give the view back, so a change of priority may not count as a new
            // activation, which would win the tie.
            views.second->setPriority(views.second->priority() + change);
            views.run(0.5f);
        }
        EXPECT_EQ(views.brain->liveCamera(), views.main);
        expectNear(views.cameraPosition(), {0, 2, -5}, "back at the main view");
        // The main view's field of view was not set, so this is the default, distinct from the
        // second view's 40.
        EXPECT_FLOAT_EQ(views.camera->fieldOfView, 60.0f);
    }
}

TEST(CameraBrain, TheBlendRunsOnGameTimeAndZeroCuts) {
    struct Case {
        const char* name;
        float blendTime;
        float timeScale;
        float progress; // of the way from the main to the second view after 0.25 real seconds
    };
    const Case cases[] = {
        {"half way through a 0.5 s blend", 0.5f, 1.0f, 0.5f},
        {"a blend of 0 cuts", 0.0f, 1.0f, 1.0f},
        {"double speed finishes early", 0.5f, 2.0f, 1.0f},
        {"a stopped game holds the view", 0.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Views views(10, 8);
        views.brain->blendTime = c.blendTime;
        views.engine.time().setTimeScale(c.timeScale);
        views.second->setPriority(20);
        // One long frame both notices the new priority and moves the blend on by its whole length.
        // At normal speed 0.25 s of a 0.5 s blend is half way: position (5, 2, -2.5) and field of
        // view 50. At double speed the same frame counts as 0.5 s and ends the blend.
        views.engine.frame(0.25f);
        const glm::vec3 from{0, 2, -5}, to{10, 2, 0};
        expectNear(views.cameraPosition(), from + (to - from) * c.progress, "position");
        EXPECT_NEAR(views.camera->fieldOfView, 60.0f - 20.0f * c.progress, 1e-3f);
        // With game time stopped the blend has begun but makes no progress, so it still counts as
        // running.
        EXPECT_EQ(views.brain->isBlending(), c.progress < 1.0f);
    }
}

TEST(CameraBrain, InactiveViewsAndAMissingViewLeaveTheCameraAlone) {
    Views views(10, 20);
    ASSERT_EQ(views.brain->liveCamera(), views.second);
    views.second->gameObject().setActive(false);
    // Cuts instead of blending, so a single frame is enough to bring the camera to the main view.
    views.brain->blendTime = 0.0f;
    views.engine.frame(kFrame);
    EXPECT_EQ(views.brain->liveCamera(), views.main);
    // Now no view is left to follow, and the brain must not move the camera.
    views.main->setEnabled(false);
    views.engine.frame(kFrame);
    expectNear(views.cameraPosition(), {0, 2, -5}, "kept where the last view left it");
}

namespace {

// An orbit of radius 5 and height 1.5 around a target at (1, 0, 1), with no damping.
struct Orbit {
    // Declared before the engine, so it is there when the engine is constructed and outlives it.
    ServiceRegistry services; // holds the axis provider
    Engine engine;
    OrbitRig* rig = nullptr;
    std::vector<std::string> askedAxes;

    Orbit() {
        GameObject& target = createObject("Bike");
        target.transform().setPosition({1, 0, 1});
        GameObject& view = createObject("OrbitView");
        view.addComponent<VirtualCamera>().follow = &target.transform();
        rig = &view.addComponent<OrbitRig>();
        // Without damping the full turn arrives in the same frame, so the tests can expect exact
        // angles.
        rig->damping = 0.0f;
    }
    // Replaces the provider set before, so a test can change the input between frames. The
    // callback keeps a pointer to this object to record the names asked for, so an Orbit must not
    // be copied or moved afterwards.
    void provide(float value) {
        services.rigAxes().setProvider([this, value](const std::string& axis) {
            askedAxes.push_back(axis);
            return value;
        });
    }
};

} // namespace

TEST(OrbitRig, TurnsByTheProvidedAxisAndStandsStillAtZero) {
    struct Case {
        const char* name;
        float axis;
        int frames;
        float yaw;
    };
    const Case cases[] = {
        {"no input", 0.0f, 10, 0.0f},
        {"a drag to the right", 10.0f, 3, 90.0f},
        {"a drag to the left wraps around", -10.0f, 1, 330.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Orbit orbit;
        orbit.provide(c.axis);
        for (int i = 0; i < c.frames; ++i) orbit.engine.frame(kFrame);
        // An axis value of 10 turns the rig 30 degrees a frame, so three frames make 90. The angle
        // is kept within a full circle: -30 becomes 330.
        EXPECT_NEAR(orbit.rig->yaw(), c.yaw, 1e-3f);
        for (const std::string& axis : orbit.askedAxes) EXPECT_EQ(axis, "Mouse X");
        // The rig reads the axis once a frame; a second reading would count the same movement
        // twice.
        EXPECT_EQ(static_cast<int>(orbit.askedAxes.size()), c.frames);
    }
}

TEST(OrbitRig, CirclesTheTargetAndFacesIt) {
    Orbit orbit;
    orbit.provide(30.0f);
    orbit.engine.frame(kFrame);
    const Transform& view = orbit.rig->transform();
    // An axis of 30 gives a yaw of 90 degrees, looking along +x. The view therefore stands 5 m to
    // the -x side of the target at (1, 0, 1): x = 1 - 5 = -4, at height 1.5.
    expectNear(view.position(), {-4, 1.5f, 1}, "a quarter turn puts the view on the target's left");
    expectNear(view.forward(), glm::normalize(glm::vec3(5, -1.5f, 0)), "looking at the target");
}

TEST(OrbitRig, ReadsTheEnginesMouseXWithoutAProvider) {
    Orbit orbit;
    orbit.engine.input().queueMouseDelta({100, 0});
    orbit.engine.frame(kFrame);
    // The axis still holds this frame's movement after the frame has run, so the test can work out
    // the turn from it and need not know how the input scales mouse movement.
    const float expected = orbit.engine.input().getAxis("Mouse X") * orbit.rig->yawSpeed;
    EXPECT_GT(expected, 0.0f);
    EXPECT_NEAR(orbit.rig->yaw(), expected, 1e-3f);
}

TEST(OrbitRig, DampingEasesTowardTheInput) {
    Orbit orbit;
    orbit.rig->damping = 0.2f;
    orbit.provide(10.0f);
    orbit.engine.frame(kFrame);
    // The input lasts one frame and sets a goal of 30 degrees. No frame runs before the next two
    // checks, so they see what the first one did: a start, but less than half the way.
    orbit.provide(0.0f);
    EXPECT_GT(orbit.rig->yaw(), 0.0f);
    EXPECT_LT(orbit.rig->yaw(), 15.0f);
    // 150 frames are 3 seconds, 15 times the damping time, enough to come within 0.05 of the goal
    // although the input has been zero since the first frame.
    for (int i = 0; i < 150; ++i) orbit.engine.frame(kFrame);
    EXPECT_NEAR(orbit.rig->yaw(), 30.0f, 0.05f);
}
