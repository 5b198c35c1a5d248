/*
 * Poses a limb of three parented transforms with the two-bone solver, then measures the joints'
 * world positions. The bones allow root-to-end distances from 0.3 - 0.25 = 0.05 up to 0.3 + 0.25 =
 * 0.55. The tests take targets inside that range, one beyond it and one at the root itself.
 */
#include "engine/animation/TwoBoneIK.h"

#include "engine/core/MathUtil.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Upper and lower bones of 0.3 and 0.25 hanging down from a shoulder at (0, 1.5, 0).
class TwoBoneIKTest : public ::testing::Test {
protected:
    TwoBoneIKTest()
        : upper(createObject("Upper").transform()), middle(createObject("Middle", &upper).transform()),
          end(createObject("End", &middle).transform()) {
        upper.setPosition({0.0f, 1.5f, 0.0f});
        upper.setRotation(math::euler(0.0f, 0.0f, 10.0f)); // a little bend to start from
        middle.setLocalPosition({0.0f, -0.3f, 0.0f});
        middle.setLocalRotation(math::euler(-20.0f, 0.0f, 0.0f));
        end.setLocalPosition({0.0f, -0.25f, 0.0f});
    }
    // How far the middle joint sits from the line through the root and the end.
    float offLine() const {
        glm::vec3 along = glm::normalize(end.position() - upper.position());
        return glm::length(math::projectOnPlane(middle.position() - upper.position(), along));
    }

    // Members initialise in declaration order, so the engine must stay above the transforms that
    // are created in its scene.
    Engine engine;
    Transform& upper;
    Transform& middle;
    Transform& end;
};

TEST_F(TwoBoneIKTest, ReachesATargetInReachExactlyWithBonesKeptAndTheJointBentTowardTheHint) {
    const glm::vec3 hint{0.0f, 0.0f, -1.0f};
    const glm::vec3 targets[] = {
        {0.3f, 1.2f, 0.3f}, {0.0f, 1.0f, 0.1f}, {-0.2f, 1.6f, 0.35f}, {0.05f, 1.48f, 0.05f}, {0.0f, 0.96f, 0.0f}};
    // The limb is not reset between targets: each solve starts from the pose the last one left.
    // The distances run from about 0.07 to 0.54, close to both ends of the reach.
    for (const glm::vec3& target : targets) {
        TwoBoneIK::solve(upper, middle, end, target, hint);
        EXPECT_LT(glm::distance(end.position(), target), 1e-4f) << target.x << " " << target.y << " " << target.z;
        EXPECT_NEAR(glm::distance(upper.position(), middle.position()), 0.3f, 1e-4f);
        EXPECT_NEAR(glm::distance(middle.position(), end.position()), 0.25f, 1e-4f);
        glm::vec3 along = glm::normalize(target - upper.position());
        glm::vec3 bend = math::projectOnPlane(middle.position() - upper.position(), along);
        // Only the part of the hint across the root-to-target line can steer the joint, so both
        // vectors drop their part along that line before their directions are compared.
        EXPECT_GT(glm::dot(bend, math::projectOnPlane(hint, along)), 0.0f);
    }
}

TEST_F(TwoBoneIKTest, PointsAtATargetOutOfReachWithTheLimbStraight) {
    const glm::vec3 target{0.0f, 1.5f, 3.0f};
    TwoBoneIK::solve(upper, middle, end, target, {0.0f, -1.0f, 0.0f});
    EXPECT_LT(offLine(), 1e-4f);
    EXPECT_LT(glm::distance(end.position(), upper.position() + glm::vec3(0.0f, 0.0f, 0.55f)), 1e-4f);
}

TEST_F(TwoBoneIKTest, OpensToItsShortestWhenTheTargetIsAtTheRoot) {
    TwoBoneIK::solve(upper, middle, end, upper.position(), {0.0f, 0.0f, 1.0f});
    // The direction to the target has no length here, so the check after this one catches a NaN
    // from normalising it.
    EXPECT_NEAR(glm::distance(end.position(), upper.position()), 0.05f, 1e-3f);
    EXPECT_TRUE(std::isfinite(end.position().x) && std::isfinite(end.position().y) && std::isfinite(end.position().z));
}

} // namespace
} // namespace engine
