#include "game/world/SceneryBatch.h"

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// How many merged meshes the batch makes, by the distance they are drawn to.
std::map<float, int> meshesByDistance(engine::Engine& engine, const SceneryBatch& batch) {
    engine::GameObject& root = engine::createObject("Region");
    batch.finish(engine.scenes().activeScene(), root.transform());
    std::map<float, int> meshes;
    for (const engine::MeshRenderer* renderer : root.getComponentsInChildren<engine::MeshRenderer>())
        ++meshes[renderer->drawDistance];
    return meshes;
}

} // namespace

// Thin parts are left out sooner than the buildings they stand by, each area on its own.
TEST(SceneryBatch, ThinBoxesAreSmallPartsOfTheirArea) {
    engine::Engine engine;
    SceneryBatch batch(80.0f);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    batch.box({10, 5, 10}, {8, 10, 8}, grey);           // a building
    batch.box({12, 0, 10}, {0.12f, 0.02f, 5.0f}, grey); // road paint
    batch.box({14, 6, 10}, {0.3f, 12.0f, 0.3f}, grey);  // a pole
    batch.box({90, 0, 10}, {0.12f, 0.02f, 5.0f}, grey); // paint in the next area
    EXPECT_EQ(meshesByDistance(engine, batch),
              (std::map<float, int>{{0.0f, 1}, {SceneryBatch::kSmallPartDistance, 2}}));
}

// Buildings go by smaller areas than the parts drawn only so far, whose distances were chosen for
// the larger ones: two buildings 60 m apart are two meshes, their road paint one.
TEST(SceneryBatch, BuildingsGoByFinerAreasThanTheSmallParts) {
    engine::Engine engine;
    SceneryBatch batch;
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    for (float x : {10.0f, 70.0f}) {
        batch.box({x, 5, 10}, {8, 10, 8}, grey);
        batch.box({x, 0, 20}, {0.12f, 0.02f, 5.0f}, grey);
    }
    EXPECT_EQ(meshesByDistance(engine, batch),
              (std::map<float, int>{{0.0f, 2}, {SceneryBatch::kSmallPartDistance, 1}}));
}
