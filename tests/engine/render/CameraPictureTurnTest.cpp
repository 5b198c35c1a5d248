// A camera whose picture is turned in its viewport (the minimap's, turned round so the heading is
// up): where points show, which way billboards face, and what culling keeps.
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kAspect = 2.0f; // a wide viewport, so a turn that stretched would show

Camera& orthographicCamera() {
    Camera& camera = createObject("camera").addComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f; // 10 m tall, 20 m wide
    return camera;
}

} // namespace

TEST(CameraPictureTurn, APointOnTheCamerasRightShowsWhereTheTurnTakesIt) {
    Engine engine;
    Camera& camera = orthographicCamera();
    const glm::vec3 right(4, 0, 10); // 4 m right of the middle: 0.4 of the height out from it
    const struct {
        float turn;
        glm::vec2 expected; // viewport x and y
    } cases[] = {
        {0.0f, {0.7f, 0.5f}},
        {180.0f, {0.3f, 0.5f}},
        {90.0f, {0.5f, 0.9f}},
        {-90.0f, {0.5f, 0.1f}},
        {45.0f, {0.5f + 0.2f * 0.70711f, 0.5f + 0.4f * 0.70711f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        camera.pictureTurn = c.turn;
        const glm::vec3 v = camera.worldToViewportPoint(right, kAspect);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, 10.0f, 1e-4f) << "the distance in front does not turn";

        // Billboards face the screen as the picture shows it.
        const glm::vec3 middle = camera.transform().forward() * 10.0f;
        const glm::vec3 shownRight = camera.worldToViewportPoint(middle + camera.screenRight(), kAspect);
        const glm::vec3 shownUp = camera.worldToViewportPoint(middle + camera.screenUp(), kAspect);
        EXPECT_NEAR(shownRight.y, 0.5f, 1e-4f);
        EXPECT_GT(shownRight.x, 0.5f);
        EXPECT_NEAR(shownUp.x, 0.5f, 1e-4f);
        EXPECT_GT(shownUp.y, 0.5f);
    }
}

TEST(CameraPictureTurn, CullingKeepsWhatTheTurnedPictureShows) {
    Engine engine;
    Camera& camera = orthographicCamera();
    const Bounds above{{-0.5f, 7.5f, 9.5f}, {0.5f, 8.5f, 10.5f}}; // 8 m up: past the straight picture's top
    const Bounds aside{{8.5f, -0.5f, 9.5f}, {9.5f, 0.5f, 10.5f}}; // 9 m right: inside its width
    EXPECT_FALSE(Frustum(camera.projectionMatrix(kAspect) * camera.viewMatrix()).intersects(above));
    EXPECT_TRUE(Frustum(camera.projectionMatrix(kAspect) * camera.viewMatrix()).intersects(aside));
    camera.pictureTurn = 90.0f; // now the picture is 10 m wide along the camera's up, and 20 m tall
    EXPECT_TRUE(Frustum(camera.projectionMatrix(kAspect) * camera.viewMatrix()).intersects(above));
    EXPECT_FALSE(Frustum(camera.projectionMatrix(kAspect) * camera.viewMatrix()).intersects(aside));
}
