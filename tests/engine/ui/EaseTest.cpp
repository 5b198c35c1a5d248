/*
 * Checks each easing curve against a table of worked values, then for exact ends, for never
 * falling between them, and for clamping outside 0 to 1.
 */
#include "engine/ui/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Ease, CurvesRunFromZeroToOneThroughTheirShape) {
    struct Case {
        Ease ease;
        // Half alone cannot tell the curves apart: Linear and the InOut curves all give 0.5 there.
        // At a quarter OutQuad, for instance, gives 1 - 0.75 * 0.75 = 0.4375.
        float quarter, half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
    };
    for (const Case& c : cases) {
        // The number names the failing curve in the output.
        const int id = static_cast<int>(c.ease);
        EXPECT_EQ(applyEase(c.ease, 0.0f), 0.0f) << id;
        EXPECT_EQ(applyEase(c.ease, 1.0f), 1.0f) << id;
        EXPECT_NEAR(applyEase(c.ease, 0.25f), c.quarter, 1e-5f) << id;
        EXPECT_NEAR(applyEase(c.ease, 0.5f), c.half, 1e-5f) << id;
        // Never backwards, and progress outside 0..1 is held at the ends.
        for (int i = 1; i <= 100; ++i)
            EXPECT_LE(applyEase(c.ease, (i - 1) / 100.0f), applyEase(c.ease, i / 100.0f)) << id;
        EXPECT_EQ(applyEase(c.ease, 1.5f), 1.0f) << id;
        EXPECT_EQ(applyEase(c.ease, -0.5f), 0.0f) << id;
    }
}
