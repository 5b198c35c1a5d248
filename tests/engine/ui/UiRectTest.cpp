/*
 * Checks the screen rectangles that UiRect works out from anchors, pivot, anchored position and
 * size delta. makeRect sets all of these on a new child object, and expectRect compares the
 * resulting corners with numbers worked out by hand. The reference canvas is 1920 x 1080 with y
 * growing upwards. Later tests nest rectangles, scale and shift the parent, and leave the canvas
 * out.
 */
#include "engine/ui/UiRect.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

UiRect& makeRect(Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                 glm::vec2 sizeDelta) {
    auto& rect = createObject("rect", &parent).addComponent<UiRect>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot(pivot);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(sizeDelta);
    return rect;
}

// The label goes into each message because the table test calls this once per case, and a bare
// number would not tell which one failed.
void expectRect(const Rect& actual, glm::vec2 min, glm::vec2 max, const std::string& label) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f) << label;
}

} // namespace

TEST(UiRect, PlacesAnElementInTheReferenceCanvas) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, max;
    };
    // Size is the anchor span times the parent's size, plus the size delta; the pivot point of
    // that size then sits at the anchor point plus the position. For the moved-down case the
    // anchor point is (960, 540), the pivot lands on (966, 416), and half of 200 x 100 to each
    // side gives (866, 366) to (1066, 466).
    const Case cases[] = {
        {"stretched over the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1920, 1080}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {1900, 1070}},
        {"centred, moved down",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {6, -124},
         {200, 100},
         {866, 366},
         {1066, 466}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 1020}, {1910, 1070}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30}, {1920, 110}},
        {"pivot at a corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 40}, {960, 500}, {1060, 540}},
    };
    for (const Case& c : cases) {
        Engine engine;
        auto& canvas = createObject("canvas");
        canvas.addComponent<Canvas>();
        UiRect& rect = makeRect(canvas.transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        expectRect(rect.screenRect(), c.min, c.max, c.name);
        EXPECT_EQ(rect.canvas(), canvas.getComponent<Canvas>()) << c.name;
    }
}

TEST(UiRect, FollowsItsParentsLayoutAndScale) {
    Engine engine;
    auto& canvas = createObject("canvas");
    canvas.addComponent<Canvas>();
    UiRect& panel = makeRect(canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // A plain object between the two passes its parent's rectangle on.
    auto& holder = createObject("holder", &panel.transform());
    UiRect& corner = makeRect(holder.transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    UiRect& fill = makeRect(panel.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    // The panel covers (760, 440) to (1160, 640), so an offset of 10 from its lower left corner
    // starts at (770, 450).
    expectRect(corner.screenRect(), {770, 450}, {820, 500}, "corner");
    EXPECT_EQ(fill.size(), glm::vec2(400, 200));

    // Scaling the panel scales its children about the panel's pivot; their own size stays.
    panel.transform().setLocalScale({2, 2, 1});
    // Distances from the pivot (960, 540) double: the left edge goes from 760 to 560, and the
    // small corner's from 770 to 580.
    expectRect(fill.screenRect(), {560, 340}, {1360, 740}, "scaled fill");
    expectRect(corner.screenRect(), {580, 360}, {680, 460}, "scaled corner");
    EXPECT_EQ(fill.size(), glm::vec2(400, 200));

    // The transform's local position adds to the anchored position (shakes move elements this way).
    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalPosition({5, -3, 0});
    expectRect(panel.screenRect(), {765, 437}, {1165, 637}, "shaken panel");
}

TEST(UiRect, AnElementOutsideAnyCanvasIsLaidOutOnTheWholeCanvas) {
    Engine engine;
    auto& rect = createObject("loose").addComponent<UiRect>();
    rect.setAnchors({0, 0}, {1, 1});
    // With no parent rectangle to stretch over, the anchors span the full 1920 x 1080, while
    // canvas() still reports null.
    rect.setSizeDelta({0, 0});
    expectRect(rect.screenRect(), {0, 0}, {1920, 1080}, "loose");
    EXPECT_EQ(rect.canvas(), nullptr);
}
