/*
 * Checks that game time, and whatever waits on it, follows the time scale. Components count fixed
 * steps or record how far a coroutine got, while the tests feed frames of known length and compare
 * the counts. The same frames drive fixed updates, routines and delayed calls, so expected values
 * come from summing frame time multiplied by the scale.
 */
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class FixedCounter : public Component {
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

class Waiter : public Component {
public:
    int stage = 0;
    // stage records the last point reached, so a test can tell which wait the routine is standing
    // at.
    Routine waitHalfSecond() {
        stage = 1;
        co_await WaitForSeconds(0.5f);
        stage = 2;
        co_await NextFrame();
        stage = 3;
    }
};

} // namespace

TEST(Time, FixedStepsPerFrameFollowTheTimeScale) {
    struct Case {
        float timeScale;
        float frame;
        int frames;
        int expectedSteps;
    };
    // Sixty frames of 1/60 s make 1 s, or 50 steps of 0.02 s; at half scale only 0.5 s passes,
    // giving 25. One 0.5 s frame would need 25 steps, but the cap leaves 5.
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 60, 50}, // 50 Hz physics under 60 Hz frames
        {0.5f, 1.0f / 60.0f, 60, 25}, {0.0f, 1.0f / 60.0f, 60, 0},
        {1.0f, 0.02f, 10, 10},        {1.0f, 0.5f, 1, 5}, // a long hitch is capped at five steps
        {2.0f, 0.02f, 10, 20},
    };
    for (const Case& c : cases) {
        Engine engine;
        auto& counter = createObject("counter").addComponent<FixedCounter>();
        engine.time().setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) engine.frame(c.frame);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "scale " << c.timeScale << " frame " << c.frame;
    }
}

TEST(Routines, WaitInScaledTimeAndStandStillWhilePaused) {
    Engine engine;
    auto& waiter = createObject("w").addComponent<Waiter>();
    engine.frame(0.02f);
    waiter.startRoutine(waiter.waitHalfSecond());
    EXPECT_EQ(waiter.stage, 1); // runs at once up to its first wait

    engine.time().setTimeScale(0.0f);
    // Two real seconds, four times the wait, yet no scaled time passes.
    for (int i = 0; i < 100; ++i) engine.frame(0.02f);
    EXPECT_EQ(waiter.stage, 1);

    engine.time().setTimeScale(1.0f);
    // 24 frames add up to 0.48 s, just short of the 0.5 s wait; the 25th completes it.
    for (int i = 0; i < 24; ++i) engine.frame(0.02f);
    EXPECT_EQ(waiter.stage, 1);
    engine.frame(0.02f);
    EXPECT_EQ(waiter.stage, 2);
    engine.frame(0.02f);
    EXPECT_EQ(waiter.stage, 3);
}

TEST(Routines, StopWithTheirComponent) {
    struct Ending {
        const char* name;
        void (*end)(Waiter&);
    };
    const Ending endings[] = {
        {"disabled", [](Waiter& w) { w.setEnabled(false); }},
        {"deactivated", [](Waiter& w) { w.gameObject().setActive(false); }},
        {"destroyed", [](Waiter& w) { destroy(w.gameObject()); }},
    };
    for (const Ending& ending : endings) {
        Engine engine;
        auto& waiter = createObject("w").addComponent<Waiter>();
        waiter.startRoutine(waiter.waitHalfSecond());
        ending.end(waiter);
        engine.frame(0.02f);
        EXPECT_EQ(engine.scenes().activeScene().scheduler().routineCount(), 0u) << ending.name;
        // 0.8 s is past the 0.5 s wait, so a routine that was still running would have moved stage
        // on to 2.
        for (int i = 0; i < 40; ++i) engine.frame(0.02f);
        // The search includes inactive objects, so the disabled and deactivated cases are found.
        // After destruction it gives null, and the dangling waiter reference is left alone.
        if (Waiter* alive = findObjectOfType<Waiter>(true)) {
            EXPECT_EQ(alive->stage, 1) << ending.name;
        }
    }
}

TEST(Routines, DelayedAndRepeatingCallsRunInScaledTime) {
    Engine engine;
    // Any component can own delayed calls; the step counter is merely a convenient one.
    auto& owner = createObject("owner").addComponent<FixedCounter>();
    int once = 0;
    int repeated = 0;
    owner.invoke("once", 0.2f, [&] { ++once; });
    // First call after 0.1 s, then every 0.1 s, which makes ten in the first second.
    owner.invokeRepeating("tick", 0.1f, 0.1f, [&] { ++repeated; });
    EXPECT_TRUE(owner.isInvoking("once"));
    for (int i = 0; i < 50; ++i) engine.frame(0.02f); // 1 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 10);
    EXPECT_FALSE(owner.isInvoking("once"));
    owner.cancelInvoke("tick");
    for (int i = 0; i < 50; ++i) engine.frame(0.02f);
    EXPECT_EQ(repeated, 10);
}
