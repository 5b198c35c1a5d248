/*
 * Walks the object tree under each canvas and turns the components it knows into Painter2D calls.
 * paintTree picks the paint method by component type; each of those drops out early if the
 * component has no rect or its faded alpha is not above zero, then draws within the rect's screen
 * area. Nothing is kept between calls, so what lies on top follows purely from the order of the
 * walk.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPolyline.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// drawnAlpha() replaces the colour's own alpha rather than multiplying it.
Color faded(const Graphic& graphic) {
    Color c = graphic.color();
    c.a = graphic.drawnAlpha();
    return c;
}

// A pie from the top, clockwise, over `fraction` of the turn.
std::vector<glm::vec2> pieRim(const Rect& area, float fraction) {
    // A full turn takes 48 steps of 7.5 degrees. A fraction of 0.25 takes 12, running from 90
    // degrees at the top down to 0 at the right; a fraction of 0 still gives three points, all at
    // the top.
    const int steps = std::max(2, static_cast<int>(std::ceil(fraction * 48.0f)));
    std::vector<glm::vec2> rim;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (90.0f - 360.0f * fraction * static_cast<float>(i) / static_cast<float>(steps)) * math::kDeg2Rad;
        // Scaling by half the size on each axis makes the rim an ellipse when the area is not
        // square.
        rim.push_back(area.center() + area.size() * 0.5f * glm::vec2(std::cos(a), std::sin(a)));
    }
    return rim;
}

} // namespace

void UiRenderer::paint(Painter2D& painter) {
    for (const Canvas* canvas : Canvas::enabledInDrawOrder()) paintTree(painter, canvas->gameObject(), true);
}

void UiRenderer::paintTree(Painter2D& painter, const GameObject& object, bool isCanvasRoot) {
    // Leaves out the whole subtree, not just this object.
    if (!object.activeInHierarchy()) return;
    if (!isCanvasRoot && object.getComponent<Canvas>()) return; // a nested canvas draws in its own turn
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) paintImage(painter, *image);
        else if (const auto* text = dynamic_cast<const Text*>(component.get())) paintText(painter, *text);
        else if (const auto* lines = dynamic_cast<const UiPolyline*>(component.get())) paintLines(painter, *lines);
    }
    // Children come after the object's own components, so they cover them.
    for (const Transform* child : object.transform().children()) paintTree(painter, child->gameObject(), false);
}

void UiRenderer::paintImage(Painter2D& painter, const Image& image) {
    const UiRect* rect = image.rect();
    if (!rect) return;
    const Color color = faded(image);
    if (color.a <= 0.0f) return;
    Rect area = rect->screenRect();
    // A radial fill ends here as a plain pie, without gradient or sprite. The other fills only
    // shorten the area, and the looks below are then fitted to what remains: 200 wide at 0.25
    // leaves the first 50.
    if (image.type() == Image::Type::Filled) {
        const float fill = math::clamp01(image.fillAmount());
        if (image.fillMethod() == Image::FillMethod::Radial360) {
            painter.fan(area.center(), pieRim(area, fill), color);
            return;
        }
        if (image.fillMethod() == Image::FillMethod::Horizontal) area.max.x = area.min.x + area.width() * fill;
        else area.max.y = area.min.y + area.height() * fill;
    }
    // A single shade makes no gradient and is ignored, leaving the sprite to decide the look.
    if (image.gradient().size() >= 2) {
        std::vector<Color> shades = image.gradient();
        for (Color& shade : shades)
            shade = {shade.r * color.r, shade.g * color.g, shade.b * color.b, shade.a * color.a};
        painter.gradient(area, shades);
        return;
    }
    const std::string& sprite = image.sprite();
    // Icon names are tried first, and a name that matches nothing ends as a plain rectangle.
    if (auto icon = Painter2D::iconNamed(sprite)) painter.icon(*icon, area, color);
    else if (sprite == "rounded") painter.roundedRect(area, std::min(area.width(), area.height()) * 0.25f, color);
    else if (sprite == "circle") painter.circle(area.center(), std::min(area.width(), area.height()) * 0.5f, color);
    else painter.rect(area, color);
}

void UiRenderer::paintLines(Painter2D& painter, const UiPolyline& lines) {
    const UiRect* rect = lines.rect();
    if (!rect) return;
    const Color color = faded(lines);
    if (color.a <= 0.0f) return;
    const Rect area = rect->screenRect();
    const float half = 0.5f * lines.width;
    for (const UiPolyline::Line& line : lines.lines)
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            // Copies, in units of the rect (0 to 1), so clipping and scaling leave the component's
            // own points alone.
            glm::vec2 a = line[i], b = line[i + 1];
            if (!UiPolyline::clipToUnit(a, b)) continue;
            a = area.min + a * area.size();
            b = area.min + b * area.size();
            const float length = glm::distance(a, b);
            if (length > 0.0f) {
                // The piece's direction turned a quarter and scaled to half the width. From (0, 0)
                // to (10, 0) with width 2, side is (0, -1). A piece of no length would divide by
                // zero, hence the test above.
                const glm::vec2 side = glm::vec2(b.y - a.y, a.x - b.x) * (half / length);
                // The first corner is repeated at the end to close the rim.
                painter.fan(0.5f * (a + b), {a + side, b + side, b - side, a - side, a + side}, color);
            }
            painter.circle(b, half, color); // the joint to the next piece
        }
}

void UiRenderer::paintText(Painter2D& painter, const Text& text) {
    const UiRect* rect = text.rect();
    if (!rect || text.text().empty()) return;
    const Color color = faded(text);
    if (color.a <= 0.0f) return;
    // Alignments run upper, middle, lower rows of left, centre, right.
    const int alignment = static_cast<int>(text.alignment());
    Painter2D::TextStyle style;
    // The absolute value keeps the size positive under a mirrored, negative scale.
    style.size = static_cast<float>(text.fontSize()) * std::fabs(text.transform().lossyScale().y);
    // Both casts depend on the order of the enumerators: alignment 5 gives 5 % 3 = 2, Right, and 5
    // / 3 = 1, Middle.
    style.horizontal = static_cast<HorizontalAlign>(alignment % 3);
    style.vertical = static_cast<VerticalAlign>(alignment / 3);
    style.wrap = true;
    painter.text(text.text(), rect->screenRect(), color, style);
}

} // namespace engine
