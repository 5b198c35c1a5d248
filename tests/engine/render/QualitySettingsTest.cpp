/*
 * Checks the preset quality levels and the render scale that can be set on top of them. levels()
 * holds the presets, while current() gives the level in use with any changed scale. Choosing a
 * level replaces that scale, so a scale of one's own has to be set after the level.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(QualitySettings, ThreeLevelsFromNoShadowsToLargeShadowsAndMoreLights) {
    QualitySettings quality;
    EXPECT_EQ(quality.qualityLevel(), QualitySettings::kDefaultLevel);
    ASSERT_EQ(QualitySettings::levels().size(), 3u);
    // asked and level differ where the number is out of range: -3 ends up at 0 and 9 at 2. A
    // shadow map size of 0 stands for no shadows.
    struct Case {
        int asked, level;
        const char* name;
        int shadowMapSize, maxLights;
    } cases[] = {{0, 0, "Low", 0, 2},
                 {1, 1, "Medium", 1024, 3},
                 {2, 2, "High", 2048, 8},
                 {-3, 0, "Low", 0, 2},
                 {9, 2, "High", 2048, 8}};
    for (const Case& c : cases) {
        quality.setQualityLevel(c.asked);
        EXPECT_EQ(quality.qualityLevel(), c.level);
        EXPECT_EQ(quality.current().name, c.name);
        EXPECT_EQ(quality.current().shadowMapSize, c.shadowMapSize);
        EXPECT_EQ(quality.current().maxLightsPerDraw, c.maxLights);
    }
    EXPECT_LT(QualitySettings::levels()[0].renderScale, 1.0f);
}

TEST(QualitySettings, RenderScaleIsTheLevelsOwnUntilChangedAndStaysInItsRange) {
    QualitySettings quality;
    quality.setQualityLevel(2);
    EXPECT_FLOAT_EQ(quality.renderScale(), 1.0f);
    const struct {
        float asked, kept;
    } cases[] = {{0.8f, 0.8f}, {0.1f, QualitySettings::kMinRenderScale}, {3.0f, QualitySettings::kMaxRenderScale}};
    for (const auto& c : cases) {
        quality.setRenderScale(c.asked);
        EXPECT_FLOAT_EQ(quality.renderScale(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(quality.current().renderScale, c.kept);
        EXPECT_EQ(quality.current().name, "High"); // the rest of the level stays
    }
    // NaN fails every ordered comparison, so a plain clamp can let it through; the maximum is
    // expected here.
    quality.setRenderScale(std::nanf(""));
    EXPECT_FLOAT_EQ(quality.renderScale(), QualitySettings::kMaxRenderScale);
    quality.setQualityLevel(0); // a level brings its own scale back
    EXPECT_FLOAT_EQ(quality.renderScale(), QualitySettings::levels()[0].renderScale);
}
