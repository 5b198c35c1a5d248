// Colours as text: what content and saves write, read back the same way everywhere.
#include "engine/core/HexColor.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::HexColor;

TEST(HexColor, ReadsSixAndEightDigitsOfEitherCaseAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#00FF82", Color{0, 1, 130.0f / 255.0f, 1}},
        {"#ff8000", Color{1, 128.0f / 255.0f, 0, 1}},
        {"#Ff800080", Color{1, 128.0f / 255.0f, 0, 128.0f / 255.0f}},
        {"#00000000", Color{0, 0, 0, 0}},
        {"00FF82", std::nullopt},   // the '#' is part of the form
        {"#12345", std::nullopt},   // too short
        {"#1234567", std::nullopt}, // between the two forms
        {"#GG0000", std::nullopt},  // not hex
        {"##00FF82", std::nullopt},
        {"#00FF82 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HexColor::parse(c.text), c.expected) << '"' << c.text << '"';
}

TEST(HexColor, WritesCapitalsWithAlphaAndReadsBackWhatItWrote) {
    EXPECT_EQ(HexColor::format({0, 255, 130, 255}), "#00FF82FF");
    EXPECT_EQ(HexColor::format({1, 2, 171, 0}), "#0102AB00");
    const engine::Color32 colour{18, 52, 86, 120};
    const std::optional<Color> back = HexColor::parse(HexColor::format(colour));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (Color{18 / 255.0f, 52 / 255.0f, 86 / 255.0f, 120 / 255.0f}));
}
