#pragma once
// The 2D drawing of the interface, in reference pixels of the 1920 x 1080 canvas (y up):
// rectangles, rounded panels, circles, fans, text and the game's icons. It only collects
// triangles; the renderer draws them over the frame, scaled to the window.
#include "engine/core/Color.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Painter2D {
public:
    enum class Icon { Cash, Coin, Star, ArrowRight, ArrowLeft, ArrowUp, ArrowDown };
    enum class Kind { Flat = 0, RoundedBox = 1, Glyph = 2 };
    struct Vertex {
        glm::vec2 position{0.0f};
        glm::vec2 uv{0.0f}; // font image place, or the point relative to a rounded box's centre
        Color color = Color::white();
        glm::vec4 shape{0.0f}; // rounded box: half width, half height, corner radius; w: the Kind
    };
    struct TextStyle {
        float size = 32.0f;
        HorizontalAlign horizontal = HorizontalAlign::Center;
        VerticalAlign vertical = VerticalAlign::Middle;
        FontAtlas::Style font = FontAtlas::Style::Regular;
        bool wrap = false; // break lines to the rectangle's width
    };

    void rect(const Rect& area, const Color& color);
    // Left to right through `colors`, evenly spaced (at least two).
    void gradient(const Rect& area, const std::vector<Color>& colors);
    void roundedRect(const Rect& area, float radius, const Color& color);
    void circle(const glm::vec2& center, float radius, const Color& color);
    // Triangles from `center` to each pair of neighbouring rim points (repeat the first to close).
    void fan(const glm::vec2& center, const std::vector<glm::vec2>& rim, const Color& color);
    void text(std::string_view utf8, const Rect& area, const Color& color, const TextStyle& style);
    // Icons keep their own colours (gold, green) multiplied by `tint`; arrows and stars take it as is.
    void icon(Icon icon, const Rect& area, const Color& tint);
    static std::optional<Icon> iconNamed(std::string_view name);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    bool empty() const { return vertices_.empty(); }
    void clear() { vertices_.clear(); }

private:
    void quad(const Rect& area, const Rect& uv, const Color& color, const glm::vec4& shape);
    void triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const Color& color);
    void arrow(const Rect& area, float degrees, const Color& color);

    std::vector<Vertex> vertices_;
};

} // namespace engine
