#pragma once
// Places the characters of a text for drawing: lines broken at '\n' and, given a width, between
// words; each line aligned left, centred or right within the block.
#include "engine/render/FontAtlas.h"

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct PlacedGlyph {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

// Glyphs relative to the block's top-left corner with y up, so they lie below y = 0.
struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};
};

class TextLayout {
public:
    // `size` is the font size in the caller's units (pixels, metres): the height from the lowest
    // descender to the highest ascender; lines are a little further apart. 0 wrapWidth: no wrapping.
    static TextBlock layout(const FontAtlas& font, std::string_view utf8, float size, FontAtlas::Style style,
                            HorizontalAlign align = HorizontalAlign::Left, float wrapWidth = 0.0f);
};

} // namespace engine
