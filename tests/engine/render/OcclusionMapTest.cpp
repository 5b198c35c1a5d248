#include "engine/render/OcclusionMap.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kAspect = 16.0f / 9.0f;

Bounds box(glm::vec3 center, glm::vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

// The map of a camera at `at`, turned by `euler`, over the solid boxes `walls`.
OcclusionMap mapOf(Camera& camera, glm::vec3 at, glm::vec3 euler, const std::vector<Bounds>& walls,
                   const glm::mat4& model = glm::mat4(1.0f)) {
    camera.transform().setPosition(at);
    camera.transform().setEulerAngles(euler);
    OcclusionMap map;
    map.begin(camera.viewMatrix(), camera.projectionMatrix(kAspect), kAspect, camera.nearClip);
    for (const Bounds& wall : walls) map.add(wall, model);
    return map;
}

} // namespace

TEST(OcclusionMap, HidesOnlyWhatAWallCoversWhole) {
    Engine engine;
    Camera& camera = createObject("camera").addComponent<Camera>();
    // A wall 20 m wide and 10 m high, 20 m ahead, seen from eye height.
    const OcclusionMap map = mapOf(camera, {0, 1.5f, 0}, {0, 0, 0}, {box({0, 5, 20}, {20, 10, 1})});
    const struct {
        std::string name;
        Bounds thing;
        bool hidden;
    } cases[] = {
        {"a car behind it", box({0, 1, 40}, {2, 1.5f, 4}), true},
        {"a house far behind it", box({3, 4, 120}, {12, 8, 12}), true},
        {"a car just behind its back face", box({0, 1, 21.6f}, {2, 1.5f, 1}), true},
        {"a car in front of it", box({0, 1, 15}, {2, 1.5f, 4}), false},
        {"a car off to its side", box({30, 1, 40}, {2, 1.5f, 4}), false},
        {"a tower standing taller than it behind it", box({0, 20, 60}, {6, 40, 6}), false},
        {"a car that pokes out past its end", box({8, 1, 22}, {6, 1.5f, 2}), false},
        {"the wall's own mesh, whose face is on it", box({0, 5, 20}, {20, 10, 1}), false},
        {"something round the eye", box({0, 1.5f, 0}, {1, 1, 1}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map.hides(c.thing), c.hidden);
    }
}

TEST(OcclusionMap, LeavesGapsOpenAndStreetsLinedWithLongBlocksStillHide) {
    Engine engine;
    Camera& camera = createObject("camera").addComponent<Camera>();
    // Two walls with a 0.2 m slot between them, narrower than the map's cells there: what stands
    // behind the slot still shows through it.
    const OcclusionMap slot =
        mapOf(camera, {0, 1.5f, 0}, {0, 0, 0}, {box({-5.1f, 5, 30}, {10, 10, 1}), box({5.1f, 5, 30}, {10, 10, 1})});
    EXPECT_FALSE(slot.hides(box({0, 2, 80}, {0.5f, 3, 0.5f})));
    EXPECT_TRUE(slot.hides(box({-5, 2, 80}, {0.5f, 3, 0.5f})));

    // A street between two blocks that run from behind the eye far ahead: the blocks are cut at
    // the near distance and still hide the next street over, but never the street itself.
    const std::vector<Bounds> blocks{box({-14, 15, 60}, {16, 30, 200}), box({14, 15, 60}, {16, 30, 200})};
    const OcclusionMap street = mapOf(camera, {0, 1.5f, 0}, {0, 0, 0}, blocks);
    EXPECT_TRUE(street.hides(box({-40, 1, 40}, {4, 2, 4})));
    EXPECT_TRUE(street.hides(box({30, 1, 40}, {4, 2, 4})));
    EXPECT_FALSE(street.hides(box({0, 1, 40}, {2, 1.5f, 4})));
    EXPECT_FALSE(street.hides(box({0, 1, 150}, {4, 2, 4})));

    // Turned, the same holds: the camera looks down the street from its end, 90 degrees round.
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    const OcclusionMap side = mapOf(camera, {0, 1.5f, 0}, {0, 90, 0}, blocks, turned);
    EXPECT_TRUE(side.hides(box({40, 1, 30}, {4, 2, 4})));
    EXPECT_FALSE(side.hides(box({40, 1, 0}, {2, 1.5f, 4})));
}

TEST(OcclusionMap, AnOrthographicViewOrAnEyeInsideOrTooNearABoxHidesNothing) {
    Engine engine;
    Camera& camera = createObject("camera").addComponent<Camera>();
    // Nearer than the near distance the wall is cut away, and the view sees through it.
    EXPECT_FALSE(
        mapOf(camera, {0, 1.5f, 0}, {0, 0, 0}, {box({0, 5, 0.7f}, {20, 10, 1})}).hides(box({0, 1, 40}, {1, 1, 1})));
    EXPECT_FALSE(
        mapOf(camera, {0, 1.5f, 0}, {0, 0, 0}, {box({0, 0, 0}, {10, 10, 10})}).hides(box({0, 1, 40}, {1, 1, 1})));
    camera.orthographic = true;
    EXPECT_FALSE(
        mapOf(camera, {0, 1.5f, 0}, {0, 0, 0}, {box({0, 5, 20}, {20, 10, 1})}).hides(box({0, 1, 40}, {1, 1, 1})));
}
