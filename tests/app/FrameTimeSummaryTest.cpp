/*
 * Checks the running frame time summary against the answer from keeping and sorting all the times.
 * Each run feeds the same times to both, then compares the count, two quantiles and the maximum; a
 * separate test covers a summary that was given no frames. The quantiles may be slightly off, the
 * count and the maximum may not.
 */
#include "app/FrameTimeSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The frame time at position floor(q * (n - 1)) of the sorted times: what the report gave when it
// kept every frame.
double exactQuantile(std::vector<double> times, double q) {
    // `times` is a copy, so sorting leaves the caller's order alone. It must not be empty, or
    // size() - 1 wraps round.
    std::sort(times.begin(), times.end());
    // The cast rounds down: for two frames, 0.95 * 1 becomes position 0, so even the 95th
    // percentile is the smaller time, 3 ms.
    return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))];
}

TEST(FrameTimeSummary, MedianAndP95MatchTheSortedTimesWithinHalfAPercentAndMaxExactly) {
    // The fixed seed makes the runs repeatable. The lambdas draw from this one generator, so
    // adding or moving a random run changes the times of those after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> smooth(14.0, 19.0);
    std::lognormal_distribution<double> tail(1.0, 1.2);
    std::bernoulli_distribution hitch(0.08);
    const struct {
        std::string name;
        int frames;
        std::function<double(int)> frameMs;
    } runs[] = {
        {"one frame", 1, [](int) { return 16.6; }},
        {"two frames", 2, [](int frame) { return frame == 0 ? 3.0 : 40.0; }},
        {"steady", 600, [](int) { return 16.666; }},
        {"smooth", 3600, [&](int) { return smooth(random); }},
        {"hitches", 3600, [&](int) { return hitch(random) ? 120.0 + smooth(random) : smooth(random); }},
        {"long tail", 20000, [&](int) { return tail(random); }},
        {"loading spike and tiny frames", 1000,
         [](int frame) { return frame == 0 ? 2500.0 : 0.004 * (1 + frame % 5); }},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        FrameTimeSummary summary;
        std::vector<double> times;
        for (int frame = 0; frame < run.frames; ++frame) {
            times.push_back(run.frameMs(frame));
            summary.add(times.back());
        }
        EXPECT_EQ(summary.count(), times.size());
        for (const double q : {0.5, 0.95}) {
            const double exact = exactQuantile(times, q);
            // The tolerance scales with the time: 0.083 ms at 16.6 ms, but 0.00006 ms for the tiny
            // frames' median of 0.012 ms. A fixed margin would hide errors there.
            EXPECT_NEAR(summary.quantile(q), exact, exact * 0.005) << "q " << q;
        }
        EXPECT_EQ(summary.max(), *std::max_element(times.begin(), times.end()));
    }
}

TEST(FrameTimeSummary, NoFramesGiveZeros) {
    const FrameTimeSummary summary;
    EXPECT_EQ(summary.count(), 0u);
    EXPECT_EQ(summary.quantile(0.5), 0.0);
    EXPECT_EQ(summary.max(), 0.0);
}

} // namespace
