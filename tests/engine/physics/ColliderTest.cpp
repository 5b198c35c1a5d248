/*
 * Casts rays straight down at heightfield, mesh, box and capsule colliders and checks the height
 * at which they meet them, and drops one box to check that a heightfield also holds up a body.
 * Each test builds its shapes in the fixture's empty scene. Rays follow a collider's creation or
 * change with no step between, so an edit has to show in queries at once.
 */
#include "engine/physics/Collider.h"

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/SceneHelpers.h"

namespace engine::test {
namespace {

using ColliderTest = PhysicsTest;

// The ray covers y = 100 down to y = -100. A miss gives -1000, which no hit in that range can
// equal.
float groundHeightAt(PhysicsWorld& world, float x, float z) {
    auto hit = world.raycast({x, 100.0f, z}, {0.0f, -1.0f, 0.0f}, 200.0f);
    return hit ? hit->point.y : -1000.0f;
}

TEST_F(ColliderTest, HeightfieldGroundIsAsHighAsItsSamples) {
    // 3 x 3 samples, 2 m apart, from the object's origin at (10, 1, 20).
    const std::vector<float> heights{0.0f, 1.0f, 2.0f, //
                                     3.0f, 4.0f, 5.0f, //
                                     6.0f, 7.0f, 8.5f};
    GameObject& terrain = scene().createObject("Terrain");
    terrain.transform().setPosition({10.0f, 1.0f, 20.0f});
    terrain.addComponent<HeightfieldCollider>().setHeights(3, 3, heights, {2.0f, 2.0f});

    struct Probe {
        float column, row, height;
    };
    // Along the grid lines heights are linear between samples; the far edges are left out, as a
    // ray exactly on them may slip past.
    for (Probe p : {Probe{0, 0, 0.0f}, Probe{1, 1, 4.0f}, Probe{1, 0, 1.0f}, Probe{0, 1, 3.0f}, Probe{0.5f, 0, 0.5f},
                    Probe{1, 0.5f, 2.5f}, Probe{1.999f, 1, 4.999f}, Probe{1, 1.999f, 6.997f}}) {
        // Columns run along X and rows along Z, 2 m apiece. Probe (1, 0.5) goes to x = 12, z = 21,
        // halfway between samples 1 and 4, so 2.5 plus the object's own 1 gives 3.5.
        float x = 10.0f + 2.0f * p.column;
        float z = 20.0f + 2.0f * p.row;
        EXPECT_NEAR(groundHeightAt(world(), x, z), 1.0f + p.height, 2e-3f) << p.column << "," << p.row;
    }
    EXPECT_EQ(groundHeightAt(world(), 9.0f, 20.0f), -1000.0f);
}

TEST_F(ColliderTest, BoxOnAHeightfieldSlopeStopsOnIt) {
    GameObject& terrain = scene().createObject("Terrain");
    terrain.addComponent<HeightfieldCollider>().setHeights(2, 2, {2.0f, 2.0f, 2.0f, 2.0f}, {20.0f, 20.0f});
    Rigidbody& box = dynamicBox("Box", {10.0f, 5.0f, 10.0f});
    run(2.0f);
    // The surface is at y = 2 and the box is 1 m tall, so its centre rests at 2.5.
    EXPECT_NEAR(box.transform().position().y, 2.5f, 0.02f);
}

TEST_F(ColliderTest, MeshColliderIsGroundWhereItsTrianglesAre) {
    GameObject& ramp = scene().createObject("Ramp");
    // A ramp rising 2 m over 10 m along +Z, 4 m wide.
    ramp.addComponent<MeshCollider>().setMesh({{-2, 0, 0}, {2, 0, 0}, {2, 2, 10}, {-2, 2, 10}}, {0, 2, 1, 0, 3, 2});
    // This point is on the diagonal the two triangles share; the next one is in the second
    // triangle, close to the top edge.
    EXPECT_NEAR(groundHeightAt(world(), 0.0f, 5.0f), 1.0f, 1e-3f);
    EXPECT_NEAR(groundHeightAt(world(), 1.5f, 9.99f), 1.998f, 1e-3f);
    EXPECT_EQ(groundHeightAt(world(), 3.0f, 5.0f), -1000.0f);
}

TEST_F(ColliderTest, ShapesFollowSizeCentreAndScale) {
    // The name is checked as well as the height, so a leftover shape in the ray's path fails the
    // test.
    auto topOf = [&](const std::string& name) {
        auto hit = world().raycast({0.0f, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f);
        EXPECT_TRUE(hit && hit->collider->gameObject().name() == name);
        return hit ? hit->point.y : 0.0f;
    };
    GameObject& object = scene().createObject("Thing");
    object.transform().setLocalScale({1.0f, 2.0f, 1.0f});
    auto& box = object.addComponent<BoxCollider>();
    box.setCenter({0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(topOf("Thing"), 3.0f, 1e-3f); // centre 2 m up, half height 1 m
    EXPECT_NEAR(box.bounds().max.y, 3.0f, 1e-3f);
    object.transform().setLocalScale(glm::vec3(1.0f));
    // The scale acts on centre and size alike: 1 m up plus half of 1 m.
    EXPECT_NEAR(topOf("Thing"), 1.5f, 1e-3f);
    // The box's top at 1.5 would hide the capsule once that lies down with its top at 0.5.
    destroy(box);
    run(Time::kFixedDeltaTime);

    GameObject& capsule = scene().createObject("Capsule");
    capsule.addComponent<CapsuleCollider>().setHeight(4.0f);
    // The height includes the round caps, so 4 m reaches 2 m above the centre; laid along X, only
    // the radius is left.
    EXPECT_NEAR(topOf("Capsule"), 2.0f, 1e-3f);
    capsule.getComponent<CapsuleCollider>()->setAxis(0);
    EXPECT_NEAR(topOf("Capsule"), 0.5f, 1e-3f);
}

} // namespace
} // namespace engine::test
