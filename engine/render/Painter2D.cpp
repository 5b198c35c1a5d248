/*
 * Turns each shape of the interface into triangles appended to one vertex list in call order, so
 * later shapes lie over earlier ones when the list is drawn in that order. Rectangles, rounded
 * corners and glyphs go through quad, fans and arrows through triangle, while gradient appends its
 * own vertices because its corners differ in colour. Each vertex carries its kind in shape.w, and
 * uv and the rest of shape are filled to suit that kind. The list keeps growing until clear is
 * called.
 */
#include "engine/render/Painter2D.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Alpha is multiplied too, so a half-transparent tint fades a whole icon; a tint of all ones
// leaves the colour as it is.
Color tinted(const Color& base, const Color& tint) {
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}

// Moves each side in by the given amount, so a 100 x 40 area inset by 4 becomes 92 x 32.
Rect inset(const Rect& area, float by) { return {area.min + by, area.max - by}; }

// Turns counterclockwise with y up: (1, 0) turned by 90 degrees lands on (0, 1).
glm::vec2 rotated(const glm::vec2& p, float degrees) {
    const float a = degrees * math::kDeg2Rad;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// The kind travels in a float vertex attribute; such small whole numbers are held exactly.
float kindOf(Painter2D::Kind kind) { return static_cast<float>(static_cast<int>(kind)); }

} // namespace

void Painter2D::quad(const Rect& area, const Rect& uv, const Color& color, const glm::vec4& shape) {
    const glm::vec2 corners[4] = {area.min, {area.max.x, area.min.y}, area.max, {area.min.x, area.max.y}};
    const glm::vec2 uvs[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
    // Two triangles share the diagonal from corner 0 to corner 2; positions and uvs must list
    // their corners in the same order.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i], uvs[i], color, shape});
}

void Painter2D::triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const Color& color) {
    for (const glm::vec2& p : {a, b, c})
        vertices_.push_back({p, glm::vec2(0.0f), color, glm::vec4(0.0f, 0.0f, 0.0f, kindOf(Kind::Flat))});
}

void Painter2D::rect(const Rect& area, const Color& color) {
    quad(area, {}, color, glm::vec4(0.0f, 0.0f, 0.0f, kindOf(Kind::Flat)));
}

void Painter2D::gradient(const Rect& area, const std::vector<Color>& colors) {
    const glm::vec4 flat(0.0f, 0.0f, 0.0f, kindOf(Kind::Flat));
    // Three colours over a width of 300 give a step of 150 and two quads. With fewer than two
    // colours the loop below does not run and nothing is added.
    const float step = area.width() / static_cast<float>(colors.size() - 1);
    for (std::size_t i = 0; i + 1 < colors.size(); ++i) {
        const float left = area.min.x + step * static_cast<float>(i), right = left + step;
        const glm::vec2 corners[4] = {{left, area.min.y}, {right, area.min.y}, {right, area.max.y}, {left, area.max.y}};
        // Neighbouring quads have the same colour along their common edge, so no seam shows
        // between them.
        const Color shades[4] = {colors[i], colors[i + 1], colors[i + 1], colors[i]};
        for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[k], glm::vec2(0.0f), shades[k], flat});
    }
}

void Painter2D::roundedRect(const Rect& area, float radius, const Color& color) {
    const glm::vec2 half = area.size() * 0.5f;
    // A radius beyond half the shorter side would make the corners overlap, so it stops there.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (radius <= 0.0f) return rect(area, color);
    // Only the corners need the rounded shape worked out per pixel; the rest is flat: a band
    // across the middle and a strip above and below it between the corners. The flat parts go
    // first and the corners after them, so a panel costs two runs of one shader each.
    const glm::vec2 center = area.center();
    // Distance from the centre to the corner circles' centres. A 100 x 40 panel with radius 10 has
    // half (50, 20) and inner (40, 10): a 100 x 20 band, two 80 x 10 strips and four 10 x 10
    // corners. A full circle has inner at zero, which leaves just the corners.
    const glm::vec2 inner = half - radius;
    if (inner.y > 0.0f) rect({{area.min.x, center.y - inner.y}, {area.max.x, center.y + inner.y}}, color);
    if (inner.x > 0.0f)
        for (const float y : {-1.0f, 1.0f}) {
            const float edge = center.y + y * half.y, corners = center.y + y * inner.y;
            // Below the centre the outer edge is the lower one, above it the upper one; min and
            // max keep the rectangle the right way round for both.
            rect({{center.x - inner.x, std::min(edge, corners)}, {center.x + inner.x, std::max(edge, corners)}}, color);
        }
    // The half size is that of the whole box, not of one corner quad, so all four corners are cut
    // from the same outline.
    const glm::vec4 shape(half, radius, kindOf(Kind::RoundedBox));
    for (const float y : {-1.0f, 1.0f})
        for (const float x : {-1.0f, 1.0f}) {
            const glm::vec2 a = glm::vec2(x, y) * inner, b = glm::vec2(x, y) * half;
            // Relative to the box's centre: it serves as the uv as it stands, and as the position
            // once the centre is added.
            const Rect corner{glm::min(a, b), glm::max(a, b)};
            quad({center + corner.min, center + corner.max}, corner, color, shape);
        }
}

void Painter2D::circle(const glm::vec2& center, float radius, const Color& color) {
    roundedRect({center - radius, center + radius}, radius, color);
}

void Painter2D::fan(const glm::vec2& center, const std::vector<glm::vec2>& rim, const Color& color) {
    // Rim points n make n - 1 triangles, so fewer than two points draw nothing.
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) triangle(center, rim[i], rim[i + 1], color);
}

void Painter2D::text(std::string_view utf8, const Rect& area, const Color& color, const TextStyle& style) {
    const FontAtlas& font = FontAtlas::shared();
    const TextBlock block =
        TextLayout::layout(font, utf8, style.size, style.font, style.horizontal, style.wrap ? area.width() : 0.0f);
    // Negative when the text is larger than its area; centred text then sticks out evenly on both
    // sides instead of being cut.
    const float spareX = area.width() - block.size.x;
    const float spareY = area.height() - block.size.y;
    const float x = area.min.x + (style.horizontal == HorizontalAlign::Left     ? 0.0f
                                  : style.horizontal == HorizontalAlign::Center ? spareX * 0.5f
                                                                                : spareX);
    // With y up the top of the area is max.y, so the spare height is taken off downwards.
    const float top = area.max.y - (style.vertical == VerticalAlign::Top      ? 0.0f
                                    : style.vertical == VerticalAlign::Middle ? spareY * 0.5f
                                                                              : spareY);
    const glm::vec2 origin(x, top);
    for (const PlacedGlyph& g : block.glyphs)
        quad({origin + g.min, origin + g.max}, {g.uvMin, g.uvMax}, color,
             glm::vec4(0.0f, 0.0f, 0.0f, kindOf(Kind::Glyph)));
}

// Matches whole names with their exact case; some icons answer to two names, and an unknown name
// gives nullopt for the caller to handle.
std::optional<Painter2D::Icon> Painter2D::iconNamed(std::string_view name) {
    if (name == "cash") return Icon::Cash;
    if (name == "coin" || name == "gold") return Icon::Coin;
    if (name == "star") return Icon::Star;
    if (name == "arrow" || name == "arrowRight") return Icon::ArrowRight;
    if (name == "arrowLeft") return Icon::ArrowLeft;
    if (name == "arrowUp") return Icon::ArrowUp;
    if (name == "arrowDown") return Icon::ArrowDown;
    return std::nullopt;
}

void Painter2D::icon(Icon icon, const Rect& area, const Color& tint) {
    const glm::vec2 c = area.center();
    // Half the shorter side, so coins and stars stay undistorted and centred in an oblong area.
    const float r = std::min(area.width(), area.height()) * 0.5f;
    switch (icon) {
    case Icon::Coin:
        // Discs from largest to smallest, each covering the middle of the one before, which leaves
        // the rings of the coin.
        circle(c, r, tinted({0.80f, 0.55f, 0.05f, 1.0f}, tint));
        circle(c, r * 0.86f, tinted({1.00f, 0.80f, 0.15f, 1.0f}, tint));
        circle(c, r * 0.62f, tinted({0.93f, 0.68f, 0.08f, 1.0f}, tint));
        circle(c, r * 0.50f, tinted({1.00f, 0.86f, 0.30f, 1.0f}, tint));
        break;
    case Icon::Cash: {
        // A bank note: green paper, a lighter inner frame and a round seal in the middle.
        const float h = area.height();
        roundedRect(area, h * 0.12f, tinted({0.13f, 0.47f, 0.20f, 1.0f}, tint));
        roundedRect(inset(area, h * 0.1f), h * 0.08f, tinted({0.36f, 0.72f, 0.38f, 1.0f}, tint));
        circle(c, h * 0.26f, tinted({0.13f, 0.47f, 0.20f, 1.0f}, tint));
        circle(c, h * 0.18f, tinted({0.55f, 0.85f, 0.50f, 1.0f}, tint));
        break;
    }
    case Icon::Star: {
        std::vector<glm::vec2> rim;
        // Eleven points for ten corners: i % 10 brings the last one back to exactly the first,
        // closing the fan. Even points reach the full radius and odd ones 0.45 of it, starting
        // with a tip straight up.
        for (int i = 0; i <= 10; ++i) {
            const float a = (90.0f + 36.0f * static_cast<float>(i % 10)) * math::kDeg2Rad;
            const float reach = i % 2 == 0 ? r : r * 0.45f;
            rim.push_back(c + reach * glm::vec2(std::cos(a), std::sin(a)));
        }
        fan(c, rim, tint);
        break;
    }
    case Icon::ArrowRight: arrow(area, 0.0f, tint); break;
    case Icon::ArrowUp: arrow(area, 90.0f, tint); break;
    case Icon::ArrowLeft: arrow(area, 180.0f, tint); break;
    case Icon::ArrowDown: arrow(area, 270.0f, tint); break;
    }
}

void Painter2D::arrow(const Rect& area, float degrees, const Color& color) {
    // Drawn pointing right in a -1..1 square, then turned and stretched over the area.
    const glm::vec2 c = area.center();
    // True for 90 and 270 degrees. The stretch comes before the turn, so the half sizes must be
    // swapped: in a 40 x 80 area the upward tip (1, 0) stretches to (40, 0) and turns to (0, 40),
    // the area's top edge.
    const bool upright = std::fmod(degrees, 180.0f) != 0.0f;
    const glm::vec2 half = area.size() * 0.5f;
    const glm::vec2 stretch = upright ? glm::vec2(half.y, half.x) : half;
    auto place = [&](glm::vec2 p) { return c + rotated(p * stretch, degrees); };
    const glm::vec2 shaft[4] = {{-1.0f, -0.3f}, {0.1f, -0.3f}, {0.1f, 0.3f}, {-1.0f, 0.3f}};
    triangle(place(shaft[0]), place(shaft[1]), place(shaft[2]), color);
    triangle(place(shaft[0]), place(shaft[2]), place(shaft[3]), color);
    triangle(place({0.1f, -1.0f}), place({1.0f, 0.0f}), place({0.1f, 1.0f}), color);
}

} // namespace engine
