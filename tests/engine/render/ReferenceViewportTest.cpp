/*
 * Checks that a 1920 by 1080 canvas is scaled evenly and centred in windows of other shapes, and
 * that points convert to the window and back.
 */
#include "engine/render/ReferenceViewport.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ReferenceViewport, FitsTheCanvasIntoAnyWindowAndBack) {
    // The smaller of the two size ratios is the scale, and the space left is split into equal
    // bars. For the square, 1080 / 1920 = 0.5625 makes the canvas 607.5 tall, leaving (1080 -
    // 607.5) / 2 = 236.25.
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 offset;
    } cases[] = {
        {{1920, 1080}, 1.0f, {0, 0}},
        {{1280, 720}, 2.0f / 3.0f, {0, 0}},
        {{2560, 1080}, 1.0f, {320, 0}},        // a wider phone: bars at the sides
        {{1080, 1080}, 0.5625f, {0, 236.25f}}, // square: bars above and below
    };
    for (const Case& c : cases) {
        const ReferenceViewport v = ReferenceViewport::fit(c.window);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.window.x;
        EXPECT_FLOAT_EQ(v.offset.x, c.offset.x) << c.window.x;
        EXPECT_FLOAT_EQ(v.offset.y, c.offset.y) << c.window.x;
        const glm::vec2 centre = v.toWindow({960, 540});
        EXPECT_FLOAT_EQ(centre.x, c.window.x / 2);
        EXPECT_FLOAT_EQ(centre.y, c.window.y / 2);
        const glm::vec2 back = v.toReference(v.toWindow({100, 900}));
        EXPECT_NEAR(back.x, 100, 1e-3f);
        EXPECT_NEAR(back.y, 900, 1e-3f);
    }
}
