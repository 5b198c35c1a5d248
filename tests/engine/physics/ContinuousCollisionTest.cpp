// A body faster than a wall is thick: stepped alone it may land beyond the wall, swept it stops.
#include "PhysicsFixture.h"

namespace engine::test {
namespace {

class ContinuousCollisionTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContinuousCollisionTest, ASweptBodyStopsAtAWallThinnerThanAStepsTravel) {
    const bool swept = GetParam();
    constexpr float kWallFace = 9.9f;
    GameObject& wall = scene().createObject("Wall");
    wall.transform().setPosition({0.0f, 0.0f, 10.0f});
    wall.addComponent<BoxCollider>().setSize({10.0f, 10.0f, 0.2f});
    Rigidbody& body = dynamicBox("Fast", {0.0f, 0.0f, 0.0f}, 1.0f, glm::vec3(0.2f));
    body.setUseGravity(false);
    if (swept) body.setContinuousCollision(0.1f, 0.08f);
    body.setVelocity({0.0f, 0.0f, 80.0f}); // 1.6 m a step
    float furthest = 0.0f;
    for (int i = 0; i < 25; ++i) {
        run(Time::kFixedDeltaTime);
        furthest = std::max(furthest, body.position().z);
    }
    if (swept) EXPECT_LT(furthest, kWallFace);
    else EXPECT_GT(furthest, kWallFace + 1.0f); // the case the sweep is for
}

INSTANTIATE_TEST_SUITE_P(SweptOrNot, ContinuousCollisionTest, ::testing::Bool());

} // namespace
} // namespace engine::test
