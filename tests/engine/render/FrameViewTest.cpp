#include "engine/render/FrameView.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FrameView, AShortDrawDistancePullsTheFogIn) {
    RenderSettings settings; // fog from 80 to 600 m
    const struct {
        bool sceneFog, cameraFog;
        float drawDistance;
        glm::vec2 range;
    } cases[] = {
        {true, true, 0.0f, {80.0f, 600.0f}},   // no limit
        {true, true, 900.0f, {80.0f, 600.0f}}, // beyond the fog
        {true, true, 300.0f, {40.0f, 300.0f}}, // in proportion
        {false, true, 300.0f, {0.0f, 0.0f}},   // a scene without fog
        {true, false, 300.0f, {0.0f, 0.0f}},   // a camera without it, such as a map
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawDistance);
        settings.fog = c.sceneFog;
        FrameView view;
        view.settings = &settings;
        view.fog = c.cameraFog;
        view.drawDistance = c.drawDistance;
        EXPECT_FLOAT_EQ(view.fogRange().x, c.range.x);
        EXPECT_FLOAT_EQ(view.fogRange().y, c.range.y);
    }
}
