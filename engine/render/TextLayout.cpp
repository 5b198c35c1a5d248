/*
 * Turns UTF-8 text into positioned glyph quads. The bytes are decoded to code points, split into
 * paragraphs at line feeds, wrapped into lines if a width is given, then measured and placed glyph
 * by glyph. Measuring and placing both add up the same scaled advances, which keeps the block's
 * size and the alignment in step with the glyphs.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Does not fail on bad input: a byte that cannot start a sequence, or a sequence running past the
// end, becomes one '?' and decoding resumes at the next byte.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        const bool cutOff = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
        if (extra < 0 || cutOff) {
            out.push_back(U'?'); // a stray continuation byte or a cut-off sequence
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes.
        // For C3 A9, C3 gives 3, and (3 << 6) | 0x29 is E9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float widthOf(const FontAtlas& font, FontAtlas::Style style, std::u32string_view line, float scale) {
    float width = 0.0f;
    for (char32_t c : line) width += font.glyph(style, c).advance * scale;
    return width;
}

// Greedy word wrap: a word that would pass the width starts a new line.
void wrapInto(std::vector<std::u32string>& lines, const std::u32string& paragraph, const FontAtlas& font,
              FontAtlas::Style style, float scale, float wrapWidth) {
    std::u32string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(U' ', start);
        if (end == std::u32string::npos) end = paragraph.size();
        const std::u32string word = paragraph.substr(start, end - start);
        const std::u32string joined = line.empty() ? word : line + U' ' + word;
        // A word wider than wrapWidth still gets a line of its own, since an empty line takes
        // whatever comes; lines can therefore exceed the width.
        if (!line.empty() && widthOf(font, style, joined, scale) > wrapWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        start = end + 1;
    }
    // Runs for an empty paragraph too, so blank lines keep their height.
    lines.push_back(line);
}

} // namespace

TextBlock TextLayout::layout(const FontAtlas& font, std::string_view utf8, float size, FontAtlas::Style style,
                             HorizontalAlign align, float wrapWidth) {
    TextBlock block;
    if (font.empty() || size <= 0.0f) return block;
    const float scale = size / FontAtlas::kBakeSize;
    const float lineStep = font.lineHeight() * scale;

    std::vector<std::u32string> lines;
    const std::u32string text = decodeUtf8(utf8);
    // The <= lets a final '\n' add an empty last line, and makes an empty text one line high with
    // no glyphs.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string paragraph = text.substr(start, end - start);
        if (wrapWidth > 0.0f) wrapInto(lines, paragraph, font, style, scale, wrapWidth);
        else lines.push_back(paragraph);
        start = end + 1;
    }

    // The block is as wide as its longest line, not as wrapWidth, and lines are aligned within
    // that.
    for (const std::u32string& line : lines) block.size.x = std::max(block.size.x, widthOf(font, style, line, scale));
    block.size.y = lineStep * static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // In a block 100 wide, a line of 60 has 40 to spare: it starts at 0, 20 or 40 for left,
        // centre or right.
        const float spare = block.size.x - widthOf(font, style, lines[i], scale);
        glm::vec2 pen(align == HorizontalAlign::Left     ? 0.0f
                      : align == HorizontalAlign::Center ? spare * 0.5f
                                                         : spare,
                      -font.ascent() * scale - lineStep * static_cast<float>(i));
        for (char32_t c : lines[i]) {
            const FontAtlas::Glyph& g = font.glyph(style, c);
            // A glyph without width, such as a blank, makes no quad but still moves the pen.
            if (g.max.x > g.min.x) block.glyphs.push_back({pen + g.min * scale, pen + g.max * scale, g.uvMin, g.uvMax});
            pen.x += g.advance * scale;
        }
    }
    return block;
}

} // namespace engine
