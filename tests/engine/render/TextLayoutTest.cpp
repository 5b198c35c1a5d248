/*
 * Checks the baked font atlas and the layout that turns UTF-8 text into placed glyphs. The atlas
 * tests look at single glyphs, their metrics and the fallback for missing ones. The layout tests
 * compare blocks with each other instead of with fixed sizes, so they hold whatever the font's
 * exact metrics are.
 */
#include "engine/render/TextLayout.h"
#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
const FontAtlas& font() { return FontAtlas::shared(); }
// A wrap width of 0 means no limit, so by default lines break at newlines alone.
TextBlock layout(std::string_view text, float size, HorizontalAlign align = HorizontalAlign::Left, float wrap = 0.0f,
                 FontAtlas::Style style = FontAtlas::Style::Regular) {
    return TextLayout::layout(font(), text, size, style, align, wrap);
}
} // namespace

TEST(FontAtlas, BakesBothStylesOfLatinOne) {
    ASSERT_FALSE(font().empty());
    EXPECT_EQ(font().pixels().size(), static_cast<std::size_t>(font().width() * font().height()));
    const auto& a = font().glyph(FontAtlas::Style::Regular, U'A');
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_GT(a.max.y, a.min.y);
    EXPECT_GT(a.uvMax.x, a.uvMin.x);
    EXPECT_GT(a.uvMin.y, a.uvMax.y) << "image rows run from the top";
    EXPECT_GT(font().glyph(FontAtlas::Style::Bold, U'W').advance,
              font().glyph(FontAtlas::Style::Regular, U'W').advance);
    // This character lies outside Latin-1, so the atlas answers with the question mark's glyph;
    // equal texture corners show it is the same picture.
    const auto& unknown = font().glyph(FontAtlas::Style::Regular, U'\u4E2D');
    const auto& question = font().glyph(FontAtlas::Style::Regular, U'?');
    EXPECT_EQ(unknown.uvMin, question.uvMin);
    EXPECT_NE(font().glyph(FontAtlas::Style::Regular, U'\u00E9').uvMin, question.uvMin) << "é is Latin-1";
}

TEST(TextLayout, ScalesWithSizeAndBreaksLines) {
    const TextBlock small = layout("Hello", 20.0f);
    const TextBlock big = layout("Hello", 40.0f);
    EXPECT_EQ(small.glyphs.size(), 5u);
    EXPECT_NEAR(big.size.x, 2.0f * small.size.x, 1e-3f);
    for (const PlacedGlyph& g : small.glyphs) EXPECT_LE(g.max.y, 0.0f + 1e-3f) << "below the block's top";

    const TextBlock two = layout("Hello\nworld", 20.0f);
    EXPECT_NEAR(two.size.y, 2.0f * small.size.y, 1e-3f);
    // The newline breaks the line but places no glyph: 5 + 5.
    EXPECT_EQ(two.glyphs.size(), 10u);

    const float oneTwo = layout("one two", 30.0f).size.x;
    // Just wide enough for the first two words, so the third moves down. The space at the break
    // must not widen the block, or the width check below would fail.
    const TextBlock wrapped = layout("one two three", 30.0f, HorizontalAlign::Left, oneTwo + 1.0f);
    EXPECT_NEAR(wrapped.size.y, 2.0f * layout("x", 30.0f).size.y, 1e-3f);
    EXPECT_NEAR(wrapped.size.x, oneTwo, 1e-3f);
    const TextBlock unbroken = layout("unbreakable", 30.0f, HorizontalAlign::Left, 5.0f);
    EXPECT_EQ(unbroken.size.y, layout("x", 30.0f).size.y) << "a single word longer than the width stays whole";

    EXPECT_EQ(layout("caf\xC3\xA9", 20.0f).glyphs.size(), 4u);
    // Four glyphs are c, u, t and the '?': spaces place none.
    EXPECT_EQ(layout("cut \xC3", 20.0f).glyphs.size(), 4u) << "a cut-off sequence shows as '?'";
    EXPECT_TRUE(layout("", 20.0f).glyphs.empty());
}

TEST(TextLayout, AlignsEachLineInTheBlock) {
    // The first line, "wide", takes glyphs 0 to 3, so glyph 4 is the 'a' that opens the second
    // line.
    auto firstX = [](const TextBlock& b, std::size_t line) { return b.glyphs[line == 0 ? 0 : 4].min.x; };
    const std::string text = "wide\nab";
    const TextBlock left = layout(text, 20.0f, HorizontalAlign::Left);
    const TextBlock centre = layout(text, 20.0f, HorizontalAlign::Center);
    const TextBlock right = layout(text, 20.0f, HorizontalAlign::Right);
    EXPECT_FLOAT_EQ(firstX(left, 0), firstX(right, 0)) << "the widest line fills the block";
    EXPECT_LT(firstX(left, 1), firstX(centre, 1));
    EXPECT_LT(firstX(centre, 1), firstX(right, 1));
    // The tolerance leaves room for the gap between a letter's edge and the end of its advance.
    EXPECT_NEAR(right.glyphs.back().max.x, right.size.x, 3.0f);
}
