/*
 * Drives scene loading through a real engine stepped by hand. Each test installs the same
 * three-entry build list, asks for a scene by name or position, and checks the outcome after a
 * frame or an explicit processPendingLoad(), because a request is only recorded until then.
 * Objects made before a load show what is dropped, what is carried over and when start() runs.
 */
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class Marker : public Component {};

class StartCounter : public Component {
public:
    explicit StartCounter(int& starts) : starts_(starts) {}
    void start() override { ++starts_; }

private:
    int& starts_;
};

// List order gives the build index: Launch is 0, MainGarage 1 and Freeroam 2. Only the Launch
// builder counts its runs, and it holds builds by reference, so the counter has to outlive every
// frame that may load Launch.
void useBuildList(Engine& engine, int& builds) {
    engine.scenes().setBuildList({
        {"Launch",
         [&builds](Scene& scene) {
             ++builds;
             scene.createObject("launch-object");
         }},
        {"MainGarage", [](Scene& scene) { scene.createObject("garage-object"); }},
        {"Freeroam", [](Scene& scene) { scene.createObject("world-object"); }},
    });
}
} // namespace

TEST(SceneManager, LoadsByNameOrPositionAtTheEndOfTheFrame) {
    Engine engine;
    int builds = 0;
    useBuildList(engine, builds);
    ASSERT_TRUE(engine.scenes().loadScene(0));
    // The request was accepted, yet the engine's initial scene is still active; its index of -1
    // marks a scene that did not come from the list.
    EXPECT_EQ(engine.scenes().activeScene().buildIndex(), -1);
    engine.frame(0.02f);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(engine.scenes().find("launch-object"), nullptr);

    engine.scenes().loadScene("Freeroam");
    engine.frame(0.02f);
    EXPECT_EQ(engine.scenes().activeScene().name(), "Freeroam");
    EXPECT_EQ(engine.scenes().activeScene().buildIndex(), 2);
    EXPECT_EQ(engine.scenes().find("launch-object"), nullptr);
    EXPECT_NE(engine.scenes().find("world-object"), nullptr);
}

TEST(SceneManager, UnknownScenesAreRefusedAndNothingChanges) {
    Engine engine;
    int builds = 0;
    useBuildList(engine, builds);
    EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
    // Valid positions are 0 to 2, so 7 is out of range.
    EXPECT_FALSE(engine.scenes().loadScene(7));
    EXPECT_FALSE(engine.scenes().hasPendingLoad());
}

TEST(SceneManager, SurvivorsMoveToTheNextSceneWithTheirChildren) {
    Engine engine;
    int builds = 0;
    useBuildList(engine, builds);
    GameObject& keeper = createObject("keeper");
    keeper.addComponent<Marker>();
    GameObject& child = createObject("keeper-child", &keeper.transform());
    // The handle turns false when its object is destroyed, which a plain reference could not
    // report.
    Handle<GameObject> plain(createObject("plain"));
    dontDestroyOnLoad(keeper);

    engine.scenes().loadScene("MainGarage");
    engine.frame(0.02f);
    EXPECT_FALSE(plain);
    EXPECT_EQ(engine.scenes().find("keeper"), &keeper);
    // Only keeper was marked; the child has to follow because it hangs from keeper's transform.
    EXPECT_EQ(&child.scene(), &engine.scenes().persistentScene());
    EXPECT_NE(findObjectOfType<Marker>(), nullptr);
    engine.scenes().loadScene("Freeroam");
    engine.frame(0.02f);
    EXPECT_NE(findObjectOfType<Marker>(), nullptr);
}

TEST(SceneManager, ASurvivorKeptBeforeItsFirstFrameStartsOnceInTheNextScene) {
    Engine engine;
    int builds = 0;
    useBuildList(engine, builds);
    int starts = 0;
    GameObject& keeper = createObject("keeper");
    keeper.addComponent<StartCounter>(starts);
    dontDestroyOnLoad(keeper);
    engine.scenes().loadScene("MainGarage");
    // Processing the load without a frame moves keeper before its start() could run. The two
    // frames after it would expose both a lost start and a repeated one.
    engine.scenes().processPendingLoad();
    EXPECT_EQ(starts, 0);
    engine.frame(0.02f);
    engine.frame(0.02f);
    EXPECT_EQ(starts, 1);
}

TEST(SceneManager, LevelTimeCountsFromTheLoad) {
    Engine engine;
    int builds = 0;
    useBuildList(engine, builds);
    for (int i = 0; i < 10; ++i) engine.frame(0.1f);
    engine.scenes().loadScene(1);
    engine.frame(0.1f);
    // The load happens at the end of this frame, so the frame's own 0.1 s is not counted; the next
    // frame brings it to 0.1, while total time is 12 frames of 0.1 s.
    EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0.0f, 1e-6f);
    engine.frame(0.1f);
    EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0.1f, 1e-6f);
    EXPECT_NEAR(engine.time().time(), 1.2, 1e-6);
}
