/*
 * Checks how draws are gathered into instanced batches and how lights are picked for a renderer. A
 * list is filled with add(), closed with finish() and read after that: a batch's first and count
 * mark out its span of matrices(). Instances are told apart by their x translation, put in by at()
 * and read back from column 3 of the matrix. The picker test needs a live Engine for its lights,
 * and pick() answers with an index into sets(), so renderers under the same lights can share one
 * set.
 */
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/LightPicker.h"
#include "engine/render/MeshBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {
glm::mat4 at(float x) { return glm::translate(glm::mat4(1.0f), {x, 0, 0}); }
} // namespace

TEST(DrawList, SharedMeshMaterialAndLightsMakeOneDraw) {
    const auto box = MeshBuilder().box({1, 1, 1}).build();
    const auto ball = MeshBuilder().sphere(1, 8, 4).build();
    Material red, blue;
    DrawList list;
    for (int i = 0; i < 1000; ++i) list.add(box, red, at(static_cast<float>(i)), 0, 0.0f);
    list.finish();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].count, 1000u);
    EXPECT_EQ(list.instanceCount(), 1000u);

    // The list is used again, so the thousand instances above must not show up in the counts
    // below.
    list.clear();
    list.add(ball, blue, at(0), 0, 0.0f);
    list.add(box, red, at(1), 0, 0.0f);
    list.add(ball, blue, at(2), 0, 0.0f);
    list.add(box, red, at(3), 1, 0.0f); // other lights
    list.add(box, blue, at(4), 0, 0.0f);
    list.finish();
    ASSERT_EQ(list.batches().size(), 4u);
    // In order of first appearance, each group's matrices together.
    EXPECT_EQ(list.batches()[0].mesh, ball);
    EXPECT_EQ(list.batches()[0].count, 2u);
    // The second ball was added third, at x = 2; grouping moves it up beside the first ball, ahead
    // of the red box at x = 1.
    EXPECT_EQ(list.matrices()[1][3].x, 2.0f);
    EXPECT_EQ(list.batches()[1].material, &red);
    EXPECT_EQ(list.batches()[2].lightSet, 1u);
    // The groups hold 2, 1, 1 and 1 instances, so the last one starts at 2 + 1 + 1 = 4.
    EXPECT_EQ(list.batches()[3].first, 4u);
}

TEST(DrawList, SeeThroughComesLastFurthestFirst) {
    const auto box = MeshBuilder().box({1, 1, 1}).build();
    Material solid, glass;
    // Alpha below 1 is the one difference from the solid material, and it is what makes a draw
    // count as transparent.
    glass.color.a = 0.5f;
    DrawList list;
    list.add(box, glass, at(1), 0, 1.0f);
    list.add(box, solid, at(2), 0, 4.0f);
    list.add(box, glass, at(3), 0, 9.0f);
    list.add(box, glass, at(4), 0, 4.0f);
    list.finish();
    // The glass boxes share mesh, material and light set, yet each stays a draw of its own: one
    // solid batch plus three.
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_FALSE(list.batches()[0].transparent);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(list.batches()[i].transparent);
    // The distances 9, 4 and 1 belong to the boxes at x = 3, 4 and 1, which follow the solid box
    // at index 0.
    EXPECT_EQ(list.matrices()[1][3].x, 3.0f);
    EXPECT_EQ(list.matrices()[2][3].x, 4.0f);
    EXPECT_EQ(list.matrices()[3][3].x, 1.0f);
}

TEST(DrawList, SolidGroupsAndTheirInstancesGoNearestFirst) {
    const auto box = MeshBuilder().box({1, 1, 1}).build();
    Material far, near;
    DrawList list;
    list.add(box, far, at(1), 0, 900.0f);
    list.add(box, near, at(2), 0, 25.0f);
    list.add(box, near, at(3), 0, 4.0f);
    list.add(box, far, at(4), 0, 100.0f);
    list.finish();
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].material, &near);
    // Both distances of near, 4 and 25, lie below those of far, 100 and 900, so near leads
    // although far was added first. Within each group the closer instance also comes first.
    const float order[] = {3, 2, 4, 1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(list.matrices()[i][3].x, order[i]);
}

TEST(LightPicker, ChoosesTheStrongestLightsThatReachARenderer) {
    Engine engine;
    auto light = [](glm::vec3 p, float intensity, float range) {
        GameObject& object = createObject("Lamp");
        object.transform().setPosition(p);
        Light& l = object.addComponent<Light>();
        l.intensity = intensity;
        l.range = range;
        return &l;
    };
    // Measured from the box below, near is 1.5 m away and bright about 2.9 m, both within their
    // range of 5. The light called far is the most intense but over 90 m off, so its strength must
    // not count.
    const Light* near = light({0, 2, 0}, 1.0f, 5.0f);
    const Light* bright = light({3, 2, 0}, 4.0f, 5.0f);
    const Light* far = light({100, 0, 0}, 8.0f, 5.0f);
    GameObject& sunObject = createObject("Sky");
    Light& extra = sunObject.addComponent<Light>();
    extra.type = Light::Type::Directional;

    const Bounds box{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    const Bounds nowhere{{50, 50, 50}, {51, 51, 51}};
    LightPicker one({near, bright, far}, 1);
    const std::size_t strongest = one.pick(box);
    ASSERT_EQ(one.sets()[strongest].size(), 1u);
    EXPECT_EQ(one.sets()[strongest][0], bright);
    // Set 0 is the empty one, given to a renderer that no light reaches, so the result can still
    // be used as an index.
    EXPECT_EQ(one.pick(nowhere), 0u);
    EXPECT_TRUE(one.sets()[0].empty());

    LightPicker many({near, bright, far, &extra}, 8);
    const std::size_t set = many.pick(box);
    // The set keeps the order in which the lights were handed in, not the order of strength.
    EXPECT_EQ(many.sets()[set], (std::vector<const Light*>{near, bright, &extra}));
    EXPECT_EQ(many.pick(Bounds{{0, 0, 0}, {0.2f, 0.2f, 0.2f}}), set) << "the same lights share a set";
    EXPECT_EQ(many.sets()[many.pick(nowhere)], (std::vector<const Light*>{&extra}))
        << "directional light reaches everywhere";

    // With a limit of 0 even lights in reach are left out, and the empty set comes back.
    LightPicker none({near, bright}, 0);
    EXPECT_EQ(none.pick(box), 0u);
}
