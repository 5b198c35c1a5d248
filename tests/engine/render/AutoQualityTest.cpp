/*
 * Drives an AutoQuality with made-up frame times and checks which quality choices it hands back.
 * Both modes walk the same ladder of level and render scale: Measure starts at the top and goes
 * down until frames hold, while Guard starts from a given choice and steps down only under lasting
 * slowness. Frame times come either from a cost model that reads the choice in use, closing the
 * loop between choice and speed, or from a script by frame number.
 */
#include "engine/render/AutoQuality.h"

#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
using Choice = AutoQuality::Choice;

namespace {

// Feeds `seconds` of frames whose time depends on the choice in use (as a machine's would) and
// returns every choice made on the way.
std::vector<Choice> feed(AutoQuality& chooser, double seconds, const std::function<double(const Choice&)>& frameMs) {
    std::vector<Choice> made;
    // Time here is the sum of the simulated frames, so `frameMs` must return more than zero or the
    // loop never ends.
    for (double elapsed = 0.0; elapsed < seconds * 1000.0;) {
        // The choice is read again for each frame, so a step down makes the very next frame
        // cheaper.
        const double ms = frameMs(chooser.choice());
        elapsed += ms;
        if (const auto next = chooser.addFrame(ms)) made.push_back(*next);
    }
    return made;
}

// A machine where a frame costs `fullMs` at High and full scale, less with fewer pixels and lower
// levels, as drawing does.
std::function<double(const Choice&)> machine(double fullMs) {
    // `fullMs` is captured by value because the lambda outlives this call.
    return [fullMs](const Choice& c) {
        const double levelCost = 0.5 + 0.25 * c.level; // Low 0.5, Medium 0.75, High 1
        // 0.3 of the cost is fixed and 0.7 follows the pixel count, the square of the scale. A 26
        // ms machine at Medium and 0.67 takes 26 * 0.75 * 0.614, about 12 ms.
        return fullMs * levelCost * (0.3 + 0.7 * c.renderScale * c.renderScale);
    };
}

} // namespace

TEST(AutoQuality, TheLadderGoesFromHighAtFullScaleToLowAtTheSmallestScale) {
    const std::vector<Choice> ladder = AutoQuality::ladder();
    ASSERT_GE(ladder.size(), QualitySettings::levels().size());
    EXPECT_EQ(ladder.front(), (Choice{2, 1.0f}));
    EXPECT_EQ(ladder.back().level, 0);
    for (std::size_t i = 1; i < ladder.size(); ++i) {
        // A drop in level counts as cheaper whatever the scale does; within one level the scale
        // must strictly shrink, so duplicates fail.
        const bool cheaper =
            ladder[i].level < ladder[i - 1].level ||
            (ladder[i].level == ladder[i - 1].level && ladder[i].renderScale < ladder[i - 1].renderScale);
        EXPECT_TRUE(cheaper) << i;
        EXPECT_GE(ladder[i].renderScale, QualitySettings::kMinRenderScale);
    }
    // A player's own scale between two steps steps down to the next one below it.
    EXPECT_EQ(AutoQuality::below({1, 0.6f}), ladder[3]);
    // A scale exactly on a step must move to the next one, not return itself.
    EXPECT_EQ(AutoQuality::below({1, 0.67f}), ladder[3]);
    EXPECT_EQ(AutoQuality::below({0, QualitySettings::kMinRenderScale}), std::nullopt);
}

TEST(AutoQuality, MeasuringKeepsTheBestChoiceThatHolds60Fps) {
    const std::vector<Choice> ladder = AutoQuality::ladder(); // High 1, 0.85; Medium 0.67, 0.52; Low 0.5, 0.4
    // Stops the test here if the ladder changes length, since the cases index it up to 5.
    ASSERT_EQ(ladder.size(), 6u);
    const struct {
        const char* name;
        double fullMs; // the machine's frame at High and full scale
        Choice kept;
    } cases[] = {
        {"fast: High holds at once", 9.0, ladder[0]},
        {"a little slow: High at a smaller scale", 19.0, ladder[1]},
        {"slower: Medium", 26.0, ladder[2]},
        {"slower still: Medium at a smaller scale", 45.0, ladder[3]},
        {"slow: Low", 55.0, ladder[4]},
        {"far too slow: the last step, and measuring ends", 400.0, ladder[5]},
    };
    for (const auto& c : cases) {
        // The Low choice passed in must not matter: measuring starts from the top of the ladder.
        AutoQuality chooser(AutoQuality::Mode::Measure, {0, 0.5f});
        EXPECT_EQ(chooser.choice(), ladder.front()) << c.name;
        const std::vector<Choice> made = feed(chooser, 30.0, machine(c.fullMs));
        EXPECT_TRUE(chooser.finished()) << c.name;
        EXPECT_EQ(chooser.choice(), c.kept) << c.name;
        // One step at a time, each made once.
        for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i], ladder[i + 1]) << c.name << " step " << i;
    }
}

TEST(AutoQuality, GuardingStepsDownOnlyWhenFramesStaySlowForSeconds) {
    const Choice medium{1, 0.67f};
    const struct {
        const char* name;
        std::function<double(int)> frameMs; // by frame number
        double seconds;
        std::vector<Choice> made;
    } cases[] = {
        {"fast frames", [](int) { return 12.0; }, 30.0, {}},
        {"a hitch now and then", [](int frame) { return frame % 10 == 0 ? 200.0 : 14.0; }, 30.0, {}},
        {"slow for two seconds, then fast", [](int frame) { return frame < 60 ? 33.0 : 14.0; }, 30.0, {}},
        {"slow for good: one step at a time",
         [](int) { return 40.0; },
         11.0,
         {AutoQuality::below(medium).value(), AutoQuality::below(*AutoQuality::below(medium)).value()}},
        {"just under 48 fps is not slow enough", [](int) { return 20.0; }, 30.0, {}},
    };
    for (const auto& c : cases) {
        AutoQuality guard(AutoQuality::Mode::Guard, medium);
        std::vector<Choice> made;
        int frame = 0;
        // Not `feed`, because these times follow the frame number and stay the same after a step
        // down.
        for (double elapsed = 0.0; elapsed < c.seconds * 1000.0; ++frame) {
            const double ms = c.frameMs(frame);
            elapsed += ms;
            if (const auto next = guard.addFrame(ms)) made.push_back(*next);
        }
        EXPECT_EQ(made, c.made) << c.name;
        // Unlike measuring, guarding goes on after it has stepped down.
        EXPECT_FALSE(guard.finished()) << c.name;
    }
}

TEST(AutoQuality, GuardingAtTheLastStepHasNothingLeftToChange) {
    AutoQuality guard(AutoQuality::Mode::Guard, AutoQuality::ladder().back());
    EXPECT_TRUE(feed(guard, 20.0, [](const Choice&) { return 100.0; }).empty());
    EXPECT_EQ(guard.choice(), AutoQuality::ladder().back());
}
