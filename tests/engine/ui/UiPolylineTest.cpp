// A map's lines are clipped to their element: what lies outside the unit square is cut away, what
// crosses its edge ends on the edge.
#include "engine/ui/UiPolyline.h"

#include <gtest/gtest.h>

using engine::UiPolyline;

TEST(UiPolyline, ClipsEachSegmentToItsRectangle) {
    struct Case {
        const char* what;
        glm::vec2 a, b;
        bool shown;
        glm::vec2 clippedA, clippedB;
    } cases[] = {
        {"inside", {0.2f, 0.2f}, {0.8f, 0.6f}, true, {0.2f, 0.2f}, {0.8f, 0.6f}},
        {"leaving through the top", {0.5f, 0.5f}, {0.5f, 1.5f}, true, {0.5f, 0.5f}, {0.5f, 1.0f}},
        {"across, in from the left and out to the right", {-1.0f, 0.5f}, {2.0f, 0.5f}, true, {0, 0.5f}, {1, 0.5f}},
        {"diagonally through a corner's side", {-0.5f, 0.0f}, {0.5f, 1.0f}, true, {0.0f, 0.5f}, {0.5f, 1.0f}},
        {"wholly below", {0.2f, -0.5f}, {0.8f, -0.1f}, false, {}, {}},
        {"passing outside a corner", {-0.5f, 0.9f}, {0.1f, 1.6f}, false, {}, {}},
        {"a point outside", {1.5f, 1.5f}, {1.5f, 1.5f}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glm::vec2 a = c.a, b = c.b;
        ASSERT_EQ(UiPolyline::clipToUnit(a, b), c.shown);
        if (!c.shown) continue;
        EXPECT_NEAR(glm::distance(a, c.clippedA), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(b, c.clippedB), 0.0f, 1e-5f);
    }
}
