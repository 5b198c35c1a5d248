#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every callback it receives, in order.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, const std::string& label) : log_(log) { setName(label); }
    void awake() override { log_.push_back(name() + ":awake"); }
    void onEnable() override { log_.push_back(name() + ":enable"); }
    void start() override { log_.push_back(name() + ":start"); }
    void fixedUpdate() override { log_.push_back(name() + ":fixed"); }
    void update() override { log_.push_back(name() + ":update"); }
    void lateUpdate() override { log_.push_back(name() + ":late"); }
    void onDisable() override { log_.push_back(name() + ":disable"); }
    void onDestroy() override { log_.push_back(name() + ":destroy"); }

private:
    std::vector<std::string>& log_;
};

Recorder& addRecorder(GameObject& object, std::vector<std::string>& log, const std::string& name) {
    return object.addComponent<Recorder>(log, name);
}

} // namespace

TEST(Lifecycle, CallbacksArriveInOrderAcrossAFrame) {
    std::vector<std::string> log; // outlives the engine, which still reports as it tears down
    Engine engine;
    addRecorder(createObject("a"), log, "a");
    engine.frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:fixed", "a:update", "a:late"}));
}

TEST(Lifecycle, BuildDefersAwakeUntilEverythingExists) {
    std::vector<std::string> log; // outlives the engine, which still reports as it tears down
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    scene.beginBuild();
    addRecorder(scene.createObject("a"), log, "a");
    addRecorder(scene.createObject("b"), log, "b");
    EXPECT_TRUE(log.empty());
    scene.endBuild();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
}

TEST(Lifecycle, InactiveObjectsAwakeOnFirstActivationAndFollowTheirParents) {
    std::vector<std::string> log; // outlives the engine, which still reports as it tears down
    Engine engine;
    GameObject& parent = createObject("parent");
    parent.setActive(false);
    GameObject& child = createObject("child", &parent.transform());
    addRecorder(child, log, "c");
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    engine.frame(0.02f);
    EXPECT_TRUE(log.empty());

    parent.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));
    log.clear();
    parent.setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable"}));
}

TEST(Lifecycle, DestroyedObjectGetsNoCallbackAndItsHandlesReadAsGone) {
    std::vector<std::string> log; // outlives the engine, which still reports as it tears down
    Engine engine;
    GameObject& object = createObject("doomed");
    GameObject& child = createObject("child", &object.transform());
    Recorder& recorder = addRecorder(child, log, "c");
    Handle<GameObject> objectHandle(object);
    Handle<Recorder> componentHandle(recorder);
    engine.frame(0.02f);
    log.clear();

    destroy(object);
    EXPECT_TRUE(objectHandle); // gone at the end of the frame, not before
    engine.frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:destroy"}));
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(engine.scenes().activeScene().objectCount(), 0u);
}

TEST(Lifecycle, AHandleUsedAsIfItsTargetWereThereStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine engine;
    Handle<GameObject> gone(createObject("doomed"));
    destroy(*gone);
    engine.frame(0.02f);
    Handle<GameObject> unset;
    for (const Handle<GameObject>* handle : {&gone, &unset}) {
        EXPECT_EQ(handle->get(), nullptr); // asking is always fine
        // A release build reads null, as it always did; a debug build names the fault.
        EXPECT_DEBUG_DEATH(EXPECT_EQ(handle->operator->(), nullptr), "no live target");
    }
}

TEST(Lifecycle, DelayedDestroyWaitsInScaledTime) {
    Engine engine;
    Handle<GameObject> handle(createObject("later"));
    destroy(*handle, 0.1f);
    for (int i = 0; i < 4; ++i) engine.frame(0.02f);
    EXPECT_TRUE(handle);
    engine.frame(0.02f);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, DestroyedComponentLeavesItsObject) {
    std::vector<std::string> log; // outlives the engine, which still reports as it tears down
    Engine engine;
    GameObject& object = createObject("host");
    Recorder& recorder = addRecorder(object, log, "r");
    engine.frame(0.02f);
    destroy(recorder);
    engine.frame(0.02f);
    EXPECT_EQ(object.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "r:destroy");
}

TEST(Lifecycle, FindsObjectsByTypeAndTagHonouringActivity) {
    std::vector<std::string> log; // outlives the engine, which still reports as it tears down
    Engine engine;
    GameObject& active = createObject("active");
    active.setTag("Player");
    addRecorder(active, log, "a");
    GameObject& hidden = createObject("hidden");
    hidden.setTag("Player");
    addRecorder(hidden, log, "h");
    hidden.setActive(false);

    EXPECT_EQ(findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(findObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(engine.scenes().findWithTag("Player"), &active);
    EXPECT_EQ(engine.scenes().findGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(engine.scenes().find("hidden"), nullptr);
}

TEST(Lifecycle, TransformHandlesGoWithTheirObject) {
    Engine engine;
    GameObject& object = createObject("holder");
    Handle<Transform> transform(object.transform());
    EXPECT_EQ(transform.get(), &object.transform());
    destroy(object);
    engine.frame(0.02f);
    EXPECT_FALSE(transform);
}

namespace {
// Switches another component on from its own update.
class Enabler : public Component {
public:
    explicit Enabler(Component& target) : target_(target) {}
    void update() override { target_.setEnabled(true); }

private:
    Component& target_;
};
} // namespace

TEST(Lifecycle, StartComesOnceOnTheFirstFrameAComponentIsOn) {
    std::vector<std::string> log; // outlives the engine, which still reports as it tears down
    Engine engine;
    GameObject& object = createObject("host");
    Recorder& late = addRecorder(object, log, "late");
    late.setEnabled(false);
    object.addComponent<Enabler>(late);
    engine.frame(0.02f);
    // Switched on during update: no update in the pass that switched it on, nor a start.
    EXPECT_EQ(log, (std::vector<std::string>{"late:awake", "late:enable", "late:disable", "late:enable"}));
    log.clear();
    engine.frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"late:start", "late:fixed", "late:update", "late:late"}));

    log.clear();
    object.setActive(false);
    object.setActive(true);
    engine.frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"late:disable", "late:enable", "late:fixed", "late:update", "late:late"}));
}

namespace {
class Ticker : public Component {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};
class QuietTicker : public Ticker {}; // inherits its update
} // namespace

TEST(Lifecycle, ACallbackInheritedFromABaseIsStillCalled) {
    Engine engine;
    Ticker& own = createObject("own").addComponent<Ticker>();
    QuietTicker& inherited = createObject("inherited").addComponent<QuietTicker>();
    engine.frame(0.02f);
    engine.frame(0.02f);
    EXPECT_EQ(own.ticks, 2);
    EXPECT_EQ(inherited.ticks, 2);
}
