#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(QualitySettings, ThreeLevelsFromNoShadowsToLargeShadowsAndMoreLights) {
    QualitySettings quality;
    EXPECT_EQ(quality.qualityLevel(), QualitySettings::kDefaultLevel);
    ASSERT_EQ(QualitySettings::levels().size(), 3u);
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
