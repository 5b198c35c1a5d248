/*
 * Checks transform hierarchies and the angle and rotation helpers beneath them. The hierarchy
 * tests build small object trees in an engine and read back world poses, paths and sibling order.
 * The helper tests call the math functions directly, with values that can be worked out by hand,
 * and fix the axis convention: forward turns to +X under a positive yaw.
 */
#include "engine/core/MathUtil.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    Engine engine;
    GameObject& parent = createObject("parent");
    GameObject& child = createObject("child", &parent.transform());
    // Scale applies first, then rotation, then position: (0, 0, 2) doubles to (0, 0, 4), yaw 90
    // turns it to (4, 0, 0), and the parent's position makes it (14, 0, 0).
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(glm::vec3(2.0f));
    expectNear(child.transform().position(), {14, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().lossyScale(), glm::vec3(2.0f));

    child.transform().setParent(nullptr); // keeps its world pose
    expectNear(child.transform().position(), {14, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
}

TEST(Transform, EulerAnglesRoundTripInZXYOrder) {
    const glm::vec3 cases[] = {{0, 0, 0},     {30, 0, 0},   {0, 45, 0},    {0, 0, 60},
                               {10, 200, 30}, {350, 10, 5}, {80, 120, 270}};
    for (const glm::vec3& degrees : cases) {
        glm::quat q = math::euler(degrees);
        glm::quat back = math::euler(math::eulerAngles(q));
        // Compares the rotations and not the angles, because different triples can describe one
        // rotation, as 350 and -10 degrees do.
        EXPECT_LT(math::angle(q, back), 0.05f) << degrees.x << " " << degrees.y << " " << degrees.z;
    }
    // Yaw 90 turns forward to +X; pitch 90 turns it down; roll keeps forward.
    expectNear(math::euler(0, 90, 0) * math::kForward, {1, 0, 0});
    expectNear(math::euler(90, 0, 0) * math::kForward, {0, -1, 0});
    expectNear(math::euler(0, 0, 90) * math::kRight, {0, 1, 0});
}

TEST(Transform, FindsDescendantsByPath) {
    Engine engine;
    GameObject& root = createObject("Bike");
    GameObject& body = createObject("Body", &root.transform());
    GameObject& rider = createObject("Rider", &body.transform());
    EXPECT_EQ(root.transform().find("Body/Rider"), &rider.transform());
    // A path starts at the direct children; Rider is a grandchild and is not searched for deeper
    // down.
    EXPECT_EQ(root.transform().find("Rider"), nullptr);
    EXPECT_EQ(&rider.transform().root(), &root.transform());

    GameObject& second = createObject("Second", &root.transform());
    // Second was appended after Body; moving it to the front pushes Body from index 0 to 1.
    second.transform().setSiblingIndex(0);
    EXPECT_EQ(root.transform().child(0), &second.transform());
    EXPECT_EQ(body.transform().siblingIndex(), 1u);
}

TEST(MathUtil, AngleHelpers) {
    // The short way from 350 to 10 is 20 degrees upward, so half of it is 360; the result is not
    // wrapped to 0.
    EXPECT_FLOAT_EQ(math::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(math::deltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A full step of 3 would overshoot to 12, so it stops at the target.
    EXPECT_FLOAT_EQ(math::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The factor 2 is clamped to 1.
    EXPECT_FLOAT_EQ(math::lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_NEAR(math::angle(glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)), 90.0f, 1e-4f);
    // A zero vector has no direction; the answer is 0 and not NaN.
    EXPECT_EQ(math::angle(glm::vec3(0.0f), glm::vec3(1, 0, 0)), 0.0f);

    float velocity = 0.0f;
    float value = 350.0f;
    // velocity carries the motion from one call to the next. 200 steps of 0.02 s are 4 s, forty
    // times the smoothing time of 0.1 s, so the value has settled.
    for (int i = 0; i < 200; ++i) value = math::smoothDampAngle(value, 20.0f, velocity, 0.1f, 1e9f, 0.02f);
    // deltaAngle ignores whole turns, so a value that settles at 380 counts as 20.
    EXPECT_NEAR(math::deltaAngle(value, 20.0f), 0.0f, 0.01f); // took the short way round

    glm::quat look = math::lookRotation({1, 0, 0});
    expectNear(look * math::kForward, {1, 0, 0});
    expectNear(look * math::kUp, {0, 1, 0});
}
