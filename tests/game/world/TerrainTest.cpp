// The off-road ground read between its samples must match the heightfield the wheels touch, or
// tracks and rocks laid on it float or sink.
#include "game/world/Terrain.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/GameFixture.h"

TEST(TerrainHeights, SamplesAndTheirEdgesAreExactAndTheBorderHolds) {
    const Terrain ground({10.0f, 20.0f}, 3, 2, 4.0f, {0.0f, 1.0f, 2.0f, 3.0f, 8.0f, 5.0f});
    EXPECT_FLOAT_EQ(ground.heightAt({14.0f, 24.0f}), 8.0f);
    EXPECT_FLOAT_EQ(ground.heightAt({12.0f, 20.0f}), 0.5f); // halfway along the first row
    EXPECT_FLOAT_EQ(ground.heightAt({-50.0f, 0.0f}), 0.0f); // held to the corner beyond the grid
    EXPECT_FLOAT_EQ(ground.heightAt({90.0f, 90.0f}), 5.0f);
    EXPECT_EQ(ground.size(), glm::vec2(8.0f, 4.0f));
}

class TerrainUnderWheels : public GameFixture {};

TEST_F(TerrainUnderWheels, HeightBetweenSamplesIsWhereARayMeetsTheHeightfield) {
    // A saddle: every cell bends, so a grid cut along the other diagonal would be off by metres.
    std::vector<float> heights;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) heights.push_back(static_cast<float>((c % 2) * 6 - (r % 2) * 4 + c * r));
    const Terrain ground({500.0f, 500.0f}, 4, 4, 5.0f, heights);
    load("TestTrack");
    engine::GameObject& object = activeScene().createObject("Hills");
    object.transform().setPosition({ground.corner().x, 0.0f, ground.corner().y});
    object.addComponent<engine::HeightfieldCollider>().setHeights(4, 4, heights, glm::vec2(5.0f));
    runFrames(1);
    for (glm::vec2 p : {glm::vec2(501.0f, 501.0f), glm::vec2(504.0f, 504.0f), glm::vec2(507.5f, 503.0f),
                        glm::vec2(512.2f, 508.9f), glm::vec2(514.0f, 511.0f)}) {
        auto hit = activeScene().service<engine::PhysicsWorld>().raycast({p.x, 50.0f, p.y}, {0, -1, 0}, 100.0f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, ground.heightAt(p), 1e-3f) << p.x << ", " << p.y;
    }
}
