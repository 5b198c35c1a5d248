/*
 * Pins down the camera's conventions through the viewport points it returns, then the culling
 * built on the same matrices. Viewport x and y run from 0 at the lower left to 1 at the upper
 * right, and z is the signed distance in front. The frustum is made from projection times view and
 * asked about boxes and spheres, and the last test covers the box arithmetic by itself.
 */
#include "engine/render/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Frustum.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

using namespace engine;

namespace {

struct Case {
    std::string name;
    glm::vec3 cameraEuler;
    glm::vec3 point;
    glm::vec3 expected; // viewport x, y and distance in front
};

} // namespace

TEST(Camera, WorldPointsLandWhereTheLeftHandedConventionSays) {
    Engine engine;
    Camera& camera = createObject("camera").addComponent<Camera>();
    // Half the field of view gives tan(30°) * 5, about 2.89 m from the centre to the picture's
    // edge. With an aspect of 1 this holds both sideways and upwards.
    const float edge = std::tan(30.0f * math::kDeg2Rad) * 5.0f; // 60 degree field of view, 5 m away
    const std::vector<Case> cases{
        {"straight ahead is the centre", {0, 0, 0}, {0, 0, 5}, {0.5f, 0.5f, 5}},
        {"+X is on the right", {0, 0, 0}, {edge, 0, 5}, {1.0f, 0.5f, 5}},
        {"+Y is at the top", {0, 0, 0}, {0, edge, 5}, {0.5f, 1.0f, 5}},
        {"-X -Y is the lower left", {0, 0, 0}, {-edge / 2, -edge / 2, 5}, {0.25f, 0.25f, 5}},
        {"behind has a negative distance", {0, 0, 0}, {0, 0, -5}, {0.5f, 0.5f, -5}},
        {"turned right it looks along +X", {0, 90, 0}, {5, 0, 0}, {0.5f, 0.5f, 5}},
        {"turned right, -Z is on its right", {0, 90, 0}, {5, 0, -edge}, {1.0f, 0.5f, 5}},
        {"looking down, +Z is at the top (the minimap)", {90, 0, 0}, {0, -5, edge}, {0.5f, 1.0f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One camera serves all the cases, so each sets the whole rotation, in degrees.
        camera.transform().setEulerAngles(c.cameraEuler);
        const glm::vec3 v = camera.worldToViewportPoint(c.point, 1.0f);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
}

TEST(Camera, PositionAspectAndOrthographicView) {
    Engine engine;
    Camera& camera = createObject("camera").addComponent<Camera>();
    camera.transform().setPosition({10, 2, -3});
    EXPECT_NEAR(camera.worldToViewportPoint({10, 2, 7}, 16.0f / 9.0f).x, 0.5f, 1e-5f);
    // A wider screen shows more to the sides: the same point sits nearer the centre.
    const float narrow = camera.worldToViewportPoint({11, 2, 7}, 1.0f).x;
    // 1 m aside at 10 m ahead gives x of about 0.587 at aspect 1 and 0.543 at aspect 2.
    const float wide = camera.worldToViewportPoint({11, 2, 7}, 2.0f).x;
    EXPECT_GT(narrow, wide);
    EXPECT_GT(wide, 0.5f);

    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    // The size is half the height, so the picture reaches 5 m up and, at aspect 2, 10 m right.
    // Depth does not pull the point inwards as it would in perspective.
    const glm::vec3 corner = camera.worldToViewportPoint({10 + 10, 2 + 5, 50}, 2.0f);
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
}

TEST(Frustum, KeepsWhatTheCameraCanSee) {
    Engine engine;
    Camera& camera = createObject("camera").addComponent<Camera>();
    // Set before the matrices are taken, so that the box starting at 101 lies wholly past the far
    // plane.
    camera.farClip = 100.0f;
    const Frustum frustum(camera.projectionMatrix(1.0f) * camera.viewMatrix());
    // At 10 m ahead the view reaches about 5.77 m to each side, so a box from 5 to 8 is cut by the
    // edge and must be kept.
    struct Box {
        const char* name;
        Bounds bounds;
        bool seen;
    } boxes[] = {
        {"ahead", {{-1, -1, 9}, {1, 1, 11}}, true},
        {"behind", {{-1, -1, -11}, {1, 1, -9}}, false},
        {"beyond the far plane", {{-1, -1, 101}, {1, 1, 103}}, false},
        {"far off to the left", {{-60, -1, 9}, {-50, 1, 11}}, false},
        {"straddling the right edge", {{5, -1, 9}, {8, 1, 11}}, true},
        {"around the camera", {{-1, -1, -1}, {1, 1, 1}}, true},
    };
    for (const Box& box : boxes) EXPECT_EQ(frustum.intersects(box.bounds), box.seen) << box.name;
    // The centre is 3 m behind the camera: a radius of 4 reaches 1 m in front of it, a radius of 2
    // stops 1 m short.
    EXPECT_TRUE(frustum.intersectsSphere({0, 0, -3}, 4.0f));
    EXPECT_FALSE(frustum.intersectsSphere({0, 0, -3}, 2.0f));
}

TEST(Bounds, TransformedBoxStillHoldsTheTurnedCorners) {
    const Bounds unit{{-1, -1, -1}, {1, 1, 1}};
    // The rotation applies first, about the box's own centre, and the shift to x = 5 follows.
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), math::kPi / 4, {0, 1, 0});
    const Bounds turned = unit.transformed(m);
    // A corner at (1, 1) in the XZ plane swings out to √2 on an axis, so x starts at about 3.59; y
    // is untouched by a turn about Y.
    EXPECT_NEAR(turned.min.x, 5 - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.max.z, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.max.y, 1.0f, 1e-5f);
    EXPECT_TRUE(Bounds::empty().transformed(m).isEmpty());
    // Measured from the nearest face, 4 - 1 = 3 and squared 9; a point inside gives 0.
    EXPECT_FLOAT_EQ(unit.distanceSquared({4, 0, 0}), 9.0f);
    EXPECT_FLOAT_EQ(unit.distanceSquared({0.5f, 0, 0}), 0.0f);
}
