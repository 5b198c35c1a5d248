/*
 * Checks the triangles that Painter2D gathers for panels, circles, text and icons. Each call
 * appends to one vertex list until clear(), so a test that draws several shapes remembers where
 * the next one starts and measures from there. The w of a vertex's shape tells how it is filled: 0
 * is flat, 1 is part of a rounded shape and 2 is text. Y grows upwards, so the top of an area is
 * its max.y.
 */
#include "engine/render/Painter2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The rectangle starts inside out, so the first vertex sets both corners. If there is no vertex at
// or after from, it comes back inside out.
Rect boundsOf(const std::vector<Painter2D::Vertex>& vertices, std::size_t from = 0) {
    Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (std::size_t i = from; i < vertices.size(); ++i) {
        r.min = glm::min(r.min, vertices[i].position);
        r.max = glm::max(r.max, vertices[i].position);
    }
    return r;
}
float kind(const Painter2D::Vertex& v) { return v.shape.w; }
} // namespace

TEST(Painter2D, RectanglesAndRoundedPanels) {
    Painter2D painter;
    painter.rect({{10, 20}, {110, 70}}, {1, 0, 0, 1});
    // Two triangles with three vertices each, none shared.
    ASSERT_EQ(painter.vertices().size(), 6u);
    EXPECT_EQ(boundsOf(painter.vertices()), (Rect{{10, 20}, {110, 70}}));
    EXPECT_EQ(kind(painter.vertices()[0]), 0.0f);

    // Only the corners are worked out as a rounded shape; the rest of the panel is flat.
    painter.roundedRect({{0, 0}, {100, 40}}, 35.0f, Color::white());
    // The first six vertices are the plain rectangle above, so measuring starts after them.
    EXPECT_EQ(boundsOf(painter.vertices(), 6), (Rect{{0, 0}, {100, 40}}));
    std::size_t roundedVertices = 0;
    for (std::size_t i = 6; i < painter.vertices().size(); ++i) {
        const Painter2D::Vertex& v = painter.vertices()[i];
        if (kind(v) == 0.0f) continue;
        ++roundedVertices;
        EXPECT_EQ(kind(v), 1.0f);
        // x and y are half the panel's size of 100 by 40, and z is the corner radius: the 35 asked
        // for is cut to the smaller half, 20.
        EXPECT_FLOAT_EQ(v.shape.x, 50.0f);
        EXPECT_FLOAT_EQ(v.shape.y, 20.0f);
        EXPECT_FLOAT_EQ(v.shape.z, 20.0f) << "corners no rounder than half the short side";
        EXPECT_LE(std::abs(v.uv.x), 50.0f); // the point relative to the whole panel's centre
        EXPECT_LE(std::abs(v.uv.y), 20.0f);
    }
    // One square of six vertices for each of the four corners.
    EXPECT_EQ(roundedVertices, 4u * 6u);

    const std::size_t beforeCircle = painter.vertices().size();
    painter.circle({500, 500}, 25.0f, Color::white());
    EXPECT_EQ(boundsOf(painter.vertices(), beforeCircle), (Rect{{475, 475}, {525, 525}}));
    painter.clear();
    EXPECT_TRUE(painter.empty());
}

TEST(Painter2D, TextSitsInItsRectangleAsAligned) {
    Painter2D painter;
    const Rect area{{100, 100}, {900, 300}};
    Painter2D::TextStyle style;
    style.size = 60.0f;
    painter.text("Go  now", area, Color::white(), style);
    // Five letters remain of "Go  now", each drawn as two triangles.
    ASSERT_EQ(painter.vertices().size(), 5u * 6u) << "spaces draw nothing";
    EXPECT_TRUE(std::all_of(painter.vertices().begin(), painter.vertices().end(),
                            [](const auto& v) { return v.shape.w == 2.0f; }));
    const Rect centred = boundsOf(painter.vertices());
    // The letters need not fill their line evenly, so their middle is only near the area's own,
    // 500 by 200.
    EXPECT_NEAR(centred.center().x, 500.0f, 8.0f);
    EXPECT_NEAR(centred.center().y, 200.0f, 15.0f);

    painter.clear();
    style.horizontal = HorizontalAlign::Left;
    style.vertical = VerticalAlign::Top;
    painter.text("Go", area, Color::white(), style);
    const Rect topLeft = boundsOf(painter.vertices());
    EXPECT_NEAR(topLeft.min.x, 100.0f, 6.0f);
    EXPECT_NEAR(topLeft.max.y, 300.0f, 15.0f);
    // Being close to the top edge is not enough: the text must not stick out above it either.
    EXPECT_LE(topLeft.max.y, 300.0f);
}

TEST(Painter2D, IconsByNameStayInsideTheirArea) {
    // An empty icon means that the name is unknown; such rows test the lookup and draw nothing.
    // "coin" and "gold" are two names for one icon.
    struct Case {
        const char* name;
        std::optional<Painter2D::Icon> icon;
    } cases[] = {{"cash", Painter2D::Icon::Cash},
                 {"coin", Painter2D::Icon::Coin},
                 {"gold", Painter2D::Icon::Coin},
                 {"star", Painter2D::Icon::Star},
                 {"arrow", Painter2D::Icon::ArrowRight},
                 {"arrowUp", Painter2D::Icon::ArrowUp},
                 {"arrowLeft", Painter2D::Icon::ArrowLeft},
                 {"arrowDown", Painter2D::Icon::ArrowDown},
                 {"", std::nullopt},
                 {"unknown", std::nullopt}};
    // The area is 100 by 60, so an icon sized by the width alone would stick out above or below.
    const Rect area{{200, 200}, {300, 260}};
    for (const Case& c : cases) {
        EXPECT_EQ(Painter2D::iconNamed(c.name), c.icon) << c.name;
        if (!c.icon) continue;
        Painter2D painter;
        painter.icon(*c.icon, area, Color::white());
        ASSERT_FALSE(painter.empty()) << c.name;
        const Rect drawn = boundsOf(painter.vertices());
        EXPECT_GE(drawn.min.x, area.min.x - 1e-3f) << c.name;
        EXPECT_GE(drawn.min.y, area.min.y - 1e-3f) << c.name;
        EXPECT_LE(drawn.max.x, area.max.x + 1e-3f) << c.name;
        EXPECT_LE(drawn.max.y, area.max.y + 1e-3f) << c.name;
    }
    Painter2D up;
    up.icon(Painter2D::Icon::ArrowUp, area, Color::white());
    // The highest vertex is the tip if the arrow points up. It belongs halfway across, (200 + 300)
    // / 2 = 250, and on the top edge at 260.
    const auto& tip = *std::max_element(up.vertices().begin(), up.vertices().end(),
                                        [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    EXPECT_NEAR(tip.position.x, 250.0f, 1e-3f) << "an up arrow points up";
    EXPECT_NEAR(tip.position.y, 260.0f, 1e-3f);
}
