/*
 * Steps the engine by fixed amounts of time and compares the animated property, the state of the
 * handle and the number of completions with what the elapsed time demands. Tweens are started
 * through tweener(), which asks the active scene for its service, so a live Engine has to come
 * first, and properties then move as engine.frame() runs. Expected progress is the number of
 * frames times the step, divided by the length of the tween. The returned Tween is a handle that
 * may outlast both its tween and its scene, and several tests keep using it afterwards.
 */
#include "engine/ui/Tweener.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// At this step a tween of 0.5 s takes 10 frames and one of 1 s takes 20.
constexpr float kFrame = 0.05f;

// Looked up anew on each call, because tests build and drop engines and a kept reference would
// point into a scene that is gone.
Tweener& tweener() { return Engine::current().scenes().activeScene().ensureService<Tweener>(); }

void run(Engine& engine, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.frame(dt);
}

// Compares exactly, without a tolerance, so a position that is merely close to a whole number
// fails.
bool whole(float value) { return value == std::round(value); }

std::uint64_t frameNow() { return Engine::current().time().frameCount(); }

FadingGroup& invisibleGroup(const char* name) {
    auto& group = createObject(name).addComponent<FadingGroup>();
    group.setAlpha(0.0f);
    return group;
}

// Counts down like the challenge countdown: a fade and a wait of the same length, back to back.
class Countdown : public Component {
public:
    // The frame number at the start of each step, plus one more entry when the last wait is over.
    std::vector<std::uint64_t> stepFrames;
    Routine play(FadingGroup& digits) {
        for (float target : {1.0f, 0.0f, 1.0f}) {
            stepFrames.push_back(frameNow());
            // The fade is not awaited. It runs beside the wait, so the two keep step just as long
            // as the tweener and the routine count time alike.
            tweener().fade(digits, target, 0.5f);
            co_await WaitForSeconds(0.5f);
        }
        stepFrames.push_back(frameNow());
    }
};

// The alpha of a group as each frame leaves it, by frame number.
class AlphaSampler : public Component {
public:
    explicit AlphaSampler(const FadingGroup& group) : group_(group) {}
    // Starts with an entry for frame 0, so that the index equals the frame number. This holds if
    // the sampler is added before the first frame and stays enabled.
    std::vector<float> alphaAfterFrame{0.0f};
    void lateUpdate() override { alphaAfterFrame.push_back(group_.alpha()); }

private:
    const FadingGroup& group_;
};

} // namespace

TEST(Tweener, FadeRunsInScaledTimeAndStandsStillWhilePaused) {
    Engine engine;
    auto& group = createObject("popup").addComponent<FadingGroup>();
    group.setAlpha(0.0f);
    int completions = 0;
    Tween fade = tweener().fade(group, 1.0f, 0.5f).setEase(Ease::Linear).onComplete([&completions] { ++completions; });

    // 5 * 0.05 = 0.25 s, half of the fade, and the linear ease makes that an alpha of 0.5.
    run(engine, 5);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);

    engine.time().setTimeScale(0.0f);
    run(engine, 40);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(fade.isPlaying());

    engine.time().setTimeScale(1.0f);
    // Nine of the ten frames are now used, the 40 paused ones counting for nothing. The tenth must
    // land on 1 exactly, not nearly.
    run(engine, 4);
    EXPECT_LT(group.alpha(), 1.0f);
    run(engine, 1);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fade.isActive()); // done, and removed

    run(engine, 5);
    EXPECT_EQ(completions, 1);
}

TEST(Tweener, UsesTheDefaultEaseAndFadesGraphicsToo) {
    Engine engine;
    auto& label = createObject("label").addComponent<Text>();
    label.setColor({1.0f, 0.5f, 0.0f, 0.0f});
    tweener().fade(label, 1.0f, 0.5f);
    run(engine, 5);
    EXPECT_NEAR(label.color().a, applyEase(kDefaultEase, 0.5f), 1e-4f);
    // Half the time is gone, but the default ease already stands at 0.75. A linear fade would give
    // 0.5 here.
    EXPECT_NEAR(label.color().a, 0.75f, 1e-4f);
    EXPECT_EQ(label.color().r, 1.0f);
}

TEST(Tweener, LoopsRepeatPassesAndYoYoGoesOutAndBack) {
    struct Case {
        int loops;
        LoopType type;
        float seconds;
        float expected;
        bool stillActive;
    };
    // One pass takes 1 s from 0 to 1. A yoyo runs odd passes forwards and even ones back, so at
    // 1.25 s it is at 1 - 0.25 = 0.75, while a restart is at 0.25. After the last pass a yoyo of
    // two rests at 0 and one of three at 1. At 101.25 s the endless yoyo has 101 passes behind it
    // and is on its way back.
    const Case cases[] = {
        {2, LoopType::Yoyo, 0.25f, 0.25f, true},    {2, LoopType::Yoyo, 1.25f, 0.75f, true},
        {2, LoopType::Yoyo, 3.0f, 0.0f, false},     {3, LoopType::Yoyo, 5.0f, 1.0f, false},
        {2, LoopType::Restart, 1.25f, 0.25f, true}, {2, LoopType::Restart, 5.0f, 1.0f, false},
        {-1, LoopType::Yoyo, 100.25f, 0.25f, true}, {-1, LoopType::Yoyo, 101.25f, 0.75f, true},
        {-1, LoopType::Restart, 50.5f, 0.5f, true},
    };
    for (const Case& c : cases) {
        Engine engine;
        float value = 0.0f;
        Tween loop = tweener()
                         .to([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
                         .setEase(Ease::Linear)
                         .setLoops(c.loops, c.type);
        // Rounds before the cast, because a quotient such as 100.25 / 0.05 may come out just below
        // 2005 and would lose a frame if cut off.
        run(engine, static_cast<int>(std::lround(c.seconds / kFrame)));
        const std::string label = std::to_string(c.loops) + " loops at " + std::to_string(c.seconds) + " s";
        EXPECT_NEAR(value, c.expected, 1e-3f) << label;
        EXPECT_EQ(loop.isActive(), c.stillActive) << label;
    }
}

TEST(Tweener, EndlessScalePulseKeepsGoingUntilKilled) {
    Engine engine;
    auto& button = createObject("double reward");
    button.transform().setLocalScale(glm::vec3(0.8f));
    Tween pulse = tweener().scaleTo(button.transform(), glm::vec3(1.0f), 1.0f).setLoops(-1, LoopType::Yoyo);

    // Both begin at the opposite extreme, so the first frame replaces them. 600 frames are 30 s,
    // enough for 30 passes and many turns at each end.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        engine.frame(kFrame);
        lowest = std::min(lowest, button.transform().localScale().x);
        highest = std::max(highest, button.transform().localScale().x);
    }
    EXPECT_NEAR(lowest, 0.8f, 1e-3f);
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
    EXPECT_TRUE(pulse.isPlaying());

    // Returns the number of tweens stopped. Without the second argument the scale stays where the
    // kill caught it; a pulse still alive would move on in the ten frames below.
    EXPECT_EQ(tweener().kill(button.transform()), 1);
    const glm::vec3 held = button.transform().localScale();
    run(engine, 10);
    EXPECT_FALSE(pulse.isActive());
    EXPECT_EQ(button.transform().localScale(), held);
}

TEST(Tweener, ShakeStaysOnWholeUnitsAndEndsWhereItStarted) {
    Engine engine;
    auto& notice = createObject("no money");
    const glm::vec3 start{960.0f, 540.0f, 0.0f};
    notice.transform().setLocalPosition(start);
    const glm::vec3 strength{10.0f};
    Tween shake = tweener().shakePosition(notice.transform(), 1.0f, strength, 60, 30.0f, true, true);

    float farthest = 0.0f;
    // Stops one frame short of the full second, since the 20th frame puts the object back and is
    // checked separately.
    for (int i = 0; i < 19; ++i) {
        engine.frame(kFrame);
        const glm::vec3 p = notice.transform().localPosition();
        EXPECT_TRUE(whole(p.x) && whole(p.y) && whole(p.z)) << "frame " << i;
        // The strength limits each axis on its own, so the distance may exceed 10: up to about
        // 17.3 with all three axes at their limit.
        const glm::vec3 offset = glm::abs(p - start);
        EXPECT_LE(std::max({offset.x, offset.y, offset.z}), 10.0f) << "frame " << i;
        farthest = std::max(farthest, glm::length(p - start));
    }
    // Guards against a shake that passes the other checks by hardly moving.
    EXPECT_GT(farthest, 2.0f);
    engine.frame(kFrame);
    EXPECT_EQ(notice.transform().localPosition(), start);
    EXPECT_FALSE(shake.isActive());
}

TEST(Tweener, ShakeEndsExactlyAtAnUnevenStartAndRepeatsWithTheSameSeed) {
    auto shakePath = [](std::uint32_t seed) {
        Engine engine;
        // The seed has to be set before the shake starts. Each run has its own engine, so nothing
        // but the seed can make two paths differ.
        tweener().setSeed(seed);
        auto& object = createObject("shaken");
        const glm::vec3 start{12.25f, -3.5f, 7.0f};
        object.transform().setLocalPosition(start);
        tweener().shakePosition(object.transform(), 0.5f, {3.0f, 3.0f, 0.0f}, 20, 90.0f, false, false);
        std::vector<glm::vec3> path;
        // 12 frames are 0.6 s, past the end of the 0.5 s shake, so the last point must equal the
        // uneven start exactly.
        for (int i = 0; i < 12; ++i) {
            engine.frame(kFrame);
            path.push_back(object.transform().localPosition());
        }
        EXPECT_EQ(path.back(), start);
        return path;
    };
    EXPECT_EQ(shakePath(7), shakePath(7));
    EXPECT_NE(shakePath(7), shakePath(8));
}

TEST(Tweener, AnchoredMoveSnapsEveryFrameAndCanBeRecycled) {
    Engine engine;
    auto& rect = createObject("double reward").addComponent<UiRect>();
    rect.setAnchoredPosition({6.0f, -124.0f});
    Tween slide = tweener().moveAnchoredX(rect, 415.0f, 2.0f, true).setAutoKill(false);

    float previous = 6.0f;
    for (int i = 0; i < 120; ++i) {
        engine.frame(1.0f / 60.0f);
        const glm::vec2 p = rect.anchoredPosition();
        EXPECT_TRUE(whole(p.x)) << "frame " << i << " x " << p.x;
        // Snapping may repeat a position for a frame but must not step backwards.
        EXPECT_GE(p.x, previous);
        EXPECT_EQ(p.y, -124.0f);
        previous = p.x;
    }
    EXPECT_EQ(rect.anchoredPosition().x, 415.0f);
    EXPECT_TRUE(slide.isComplete());
    EXPECT_TRUE(slide.isActive()); // kept for reuse

    // Moving it elsewhere does not bring the finished tween back.
    rect.setAnchoredPosition({6.0f, -124.0f});
    run(engine, 5);
    EXPECT_EQ(rect.anchoredPosition().x, 6.0f);

    slide.restart();
    // 60 frames of 1/60 s are half of the 2 s slide, so the restarted tween must be strictly
    // between its ends.
    run(engine, 60, 1.0f / 60.0f);
    EXPECT_GT(rect.anchoredPosition().x, 6.0f);
    EXPECT_LT(rect.anchoredPosition().x, 415.0f);
    EXPECT_TRUE(slide.isPlaying());

    // The slide is still playing on x. Both tweens snap, so the check holds whichever of them
    // writes last, even with a target that is not whole.
    tweener().moveAnchored(rect, {100.3f, 20.7f}, 0.5f, true);
    run(engine, 3);
    EXPECT_TRUE(whole(rect.anchoredPosition().x) && whole(rect.anchoredPosition().y));
}

TEST(Tweener, TweensEndWithTheirTarget) {
    Engine engine;
    auto& popup = createObject("popup");
    auto& group = popup.addComponent<FadingGroup>();
    group.setAlpha(0.0f);
    Tween fade = tweener().fade(group, 1.0f, 1.0f);
    // Endless on purpose: this one has no end of its own, so the loss of its target is what must
    // stop it.
    Tween pulse = tweener().scaleTo(popup.transform(), glm::vec3(2.0f), 1.0f).setLoops(-1);
    run(engine, 2);

    destroy(popup);
    // The handles are checked after a frame has run, which gives the scene and the tweener time to
    // let go of the popup.
    engine.frame(kFrame);
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(pulse.isActive());
    run(engine, 5); // nothing touches the freed objects (the sanitizer build checks)
    // There is nothing to compare here; these calls must simply return although tween and target
    // are gone.
    fade.complete();
    fade.restart();
}

TEST(Tweener, KillCanCompleteAndOnlyTouchesItsTarget) {
    Engine engine;
    FadingGroup& a = invisibleGroup("a");
    FadingGroup& b = invisibleGroup("b");
    int completions = 0;
    tweener().fade(a, 1.0f, 1.0f).onComplete([&completions] { ++completions; });
    tweener().fade(a, 1.0f, 2.0f);
    tweener().fade(b, 1.0f, 1.0f);
    run(engine, 4);

    // Counts both tweens of a, but just the first carries a callback, hence one completion. Both
    // aim at 1, so the order in which they are finished does not matter.
    EXPECT_EQ(tweener().kill(a, true), 2);
    EXPECT_EQ(a.alpha(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweener().isTweening(a));
    EXPECT_TRUE(tweener().isTweening(b));
    EXPECT_EQ(tweener().kill(a), 0);
}

TEST(Tweener, DelayWaitsAndStartsFromTheValueThen) {
    Engine engine;
    auto& group = createObject("popup").addComponent<FadingGroup>();
    group.setAlpha(0.0f);
    tweener().fade(group, 1.0f, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
    run(engine, 5);
    EXPECT_EQ(group.alpha(), 0.0f);
    group.setAlpha(0.5f); // changed during the delay: the fade begins from here
    // Five frames use up the rest of the delay and ten cover half of the fade: 0.5 + 0.5 * 0.5 =
    // 0.75. A start value taken at creation would give 0.5.
    run(engine, 15);
    EXPECT_NEAR(group.alpha(), 0.75f, 1e-3f);
}

TEST(Tweener, CompleteJumpsToTheEndEvenOfAnEndlessLoop) {
    Engine engine;
    auto& object = createObject("pulse");
    int completions = 0;
    Tween pulse = tweener().scaleTo(object.transform(), glm::vec3(1.5f), 1.0f).setLoops(-1, LoopType::Yoyo);
    pulse.onComplete([&completions] { ++completions; });
    run(engine, 3);
    pulse.complete();
    // An endless yoyo has no last pass to decide where it rests, so completing it goes to the
    // target scale and not to the start.
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.5f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(pulse.isActive());
}

TEST(Tweener, AFadeStartedInARoutineKeepsInStepWithAnEqualWait) {
    Engine engine;
    auto& digits = createObject("digits").addComponent<FadingGroup>();
    digits.setAlpha(0.0f);
    auto& sampler = createObject("sampler").addComponent<AlphaSampler>(digits);
    auto& countdown = createObject("course").addComponent<Countdown>();
    // Moves the count to 1 before the routine starts. Its first step runs at once, outside a
    // frame, and so records 1.
    engine.frame(kFrame);
    countdown.startRoutine(countdown.play(digits));
    run(engine, 35);

    // Each wait ends in the frame its fade reaches the target, and the next fade leaves from there.
    EXPECT_EQ(countdown.stepFrames, (std::vector<std::uint64_t>{1, 11, 21, 31}));
    const std::vector<float>& alpha = sampler.alphaAfterFrame;
    EXPECT_EQ(alpha[1], 0.0f);
    EXPECT_EQ(alpha[11], 1.0f);
    EXPECT_EQ(alpha[21], 0.0f);
    EXPECT_EQ(alpha[31], 1.0f);
    // One frame is 0.05 / 0.5 = 0.1 of a fade. Frame 12 is the first after the second fade began,
    // so it must already show this step; a fade starting a frame late would still be at 1.
    const float firstStep = applyEase(kDefaultEase, 0.1f);
    EXPECT_NEAR(alpha[12], 1.0f - firstStep, 1e-4f);
    EXPECT_NEAR(alpha[22], firstStep, 1e-4f);
}

TEST(Tweener, HandlesOutliveTheScene) {
    // Declared outside the block so that the handle is still there when the engine and its scene
    // are gone.
    Tween fade;
    {
        Engine engine;
        auto& group = createObject("popup").addComponent<FadingGroup>();
        fade = tweener().fade(group, 0.0f, 1.0f).setAutoKill(false);
        engine.frame(kFrame);
        EXPECT_TRUE(fade.isActive());
    }
    EXPECT_FALSE(fade.isActive());
    fade.kill();
    fade.setEase(Ease::Linear).setLoops(2);
}

TEST(Tweener, ATweenInRealTimeMovesWhileThePauseHoldsTheScaledOnes) {
    Engine engine;
    FadingGroup& pauseMenu = invisibleGroup("pousePanel");
    FadingGroup& popup = invisibleGroup("popup");
    engine.time().setTimeScale(0.0f);
    Tween menuFade = tweener().fade(pauseMenu, 1.0f, 0.5f).setEase(Ease::Linear).setUnscaledTime();
    tweener().fade(popup, 1.0f, 0.5f).setEase(Ease::Linear);

    run(engine, 5);
    EXPECT_NEAR(pauseMenu.alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(popup.alpha(), 0.0f);
    run(engine, 5);
    EXPECT_EQ(pauseMenu.alpha(), 1.0f);
    EXPECT_FALSE(menuFade.isActive());
    EXPECT_EQ(popup.alpha(), 0.0f);

    engine.time().setTimeScale(1.0f);
    // Gives 0.5 just like a fade begun now: the ten frames spent in the pause added nothing to the
    // popup's time.
    run(engine, 5);
    EXPECT_NEAR(popup.alpha(), 0.5f, 1e-4f);
}
