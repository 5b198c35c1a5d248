#include "game/world/SceneryBatch.h"

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

#include <map>

// Thin parts are left out sooner than the buildings they stand by, each area on its own.
TEST(SceneryBatch, ThinBoxesAreSmallPartsOfTheirArea) {
    engine::Engine engine;
    SceneryBatch batch(80.0f);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    batch.box({10, 5, 10}, {8, 10, 8}, grey);           // a building
    batch.box({12, 0, 10}, {0.12f, 0.02f, 5.0f}, grey); // road paint
    batch.box({14, 6, 10}, {0.3f, 12.0f, 0.3f}, grey);  // a pole
    batch.box({90, 0, 10}, {0.12f, 0.02f, 5.0f}, grey); // paint in the next area
    engine::GameObject& root = engine::createObject("Region");
    batch.finish(engine.scenes().activeScene(), root.transform());

    std::map<float, int> meshesByDistance;
    for (const engine::MeshRenderer* renderer : root.getComponentsInChildren<engine::MeshRenderer>())
        ++meshesByDistance[renderer->drawDistance];
    EXPECT_EQ(meshesByDistance, (std::map<float, int>{{0.0f, 1}, {SceneryBatch::kSmallPartDistance, 2}}));
}
