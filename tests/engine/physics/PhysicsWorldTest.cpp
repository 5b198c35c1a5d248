/*
 * Checks what the physics world's queries report: the nearest hit of a ray, all hits along it, and
 * the colliders touching a sphere, filtered by layer mask and by whether triggers count. Fixture
 * tests query straight after building their objects, with no step between. Most results are
 * compared by the name of the hit collider's object. The last test builds its own engine and runs
 * a frame before casting many short rays at one large box.
 */
#include "engine/physics/PhysicsWorld.h"

#include "PhysicsFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/SceneHelpers.h"

#include <algorithm>

namespace engine::test {
namespace {

using PhysicsWorldTest = PhysicsTest;

// Sorting frees the comparison from the order the query returns. Duplicates are kept, so a
// collider reported twice shows up.
std::vector<std::string> namesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders) names.push_back(c->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
}

class RayMaskTest : public PhysicsWorldTest {
protected:
    // The nearest wall is a trigger, the next is on its own layer and the last is plain, so each
    // filter that drops a wall uncovers the one behind it.
    void SetUp() override {
        ground();
        wall("Trigger", 2.0f, 0).setIsTrigger(true);
        wall("Glass", 4.0f, kGlassLayer);
        wall("Stone", 6.0f, 0);
    }
    // A thin static wall across the ray, `z` metres along it.
    Collider& wall(const std::string& name, float z, int layer) {
        GameObject& object = scene().createObject(name);
        object.setLayer(layer);
        object.transform().setPosition({0.0f, 1.0f, z});
        auto& box = object.addComponent<BoxCollider>();
        box.setSize({4.0f, 2.0f, 0.2f});
        return box;
    }
    std::string firstHit(std::uint32_t mask, bool triggers) {
        // At y = 1 the ray runs level through the middle of the walls and above the ground's top
        // at y = 0, so the ground is never the answer.
        auto hit = world().raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f, mask, triggers);
        return hit ? hit->collider->gameObject().name() : "nothing";
    }
    static constexpr int kGlassLayer = 8;
};

TEST_F(RayMaskTest, RaySkipsMaskedLayersAndTriggersUnlessAsked) {
    const std::uint32_t all = PhysicsWorld::kAllLayers;
    // Clears bit 8 and leaves the others set, so layer 0, where the other walls are, still counts.
    const std::uint32_t noGlass = all & ~(1u << kGlassLayer);
    EXPECT_EQ(firstHit(all, false), "Glass");
    EXPECT_EQ(firstHit(all, true), "Trigger");
    EXPECT_EQ(firstHit(noGlass, false), "Stone");
    EXPECT_EQ(firstHit(noGlass, true), "Trigger");
    EXPECT_EQ(firstHit(1u << kGlassLayer, false), "Glass");
    // An empty mask matches no layer, and asking for triggers doesn't get round it.
    EXPECT_EQ(firstHit(0u, true), "nothing");
}

TEST_F(RayMaskTest, RaycastAllListsEveryHitNearestFirst) {
    auto hits = world().raycastAll({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f, PhysicsWorld::kAllLayers, true);
    // Stops here on a wrong count, since the lines below index three hits.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Trigger");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Glass");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "Stone");
    // The wall's centre is at 4 m and it is 0.2 m thick, so its near face is at 3.9, with the
    // normal pointing back at the ray's origin.
    EXPECT_NEAR(hits[1].distance, 3.9f, 1e-3f);
    EXPECT_NEAR(hits[1].normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, RayMeetsAVeryLargeBoxWhereItIs) {
    GameObject& slab = scene().createObject("Slab");
    slab.transform().setPosition({0.0f, -50.0f, 0.0f});
    slab.addComponent<BoxCollider>().setSize({4000.0f, 100.0f, 4000.0f});
    // Over the middle, far out, and 1 m inside the edge at x = -2000. The top face is at y = 0, so
    // the distance equals the origin's height.
    for (glm::vec3 origin :
         {glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(1234.5f, 0.7f, -987.0f), glm::vec3(-1999.0f, 10.0f, 5.0f)}) {
        auto hit = world().raycast(origin, {0.0f, -1.0f, 0.0f}, 20.0f);
        ASSERT_TRUE(hit) << origin.x;
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f) << origin.x;
        EXPECT_NEAR(hit->distance, origin.y, 1e-3f) << origin.x;
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f) << origin.x;
    }
    // From 30 m up a 20 m ray ends at y = 10, short of the slab.
    EXPECT_FALSE(world().raycast({0.0f, 30.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f));
}

TEST_F(PhysicsWorldTest, RayHitsTheRightChildOfACompoundBody) {
    GameObject& body = scene().createObject("Body");
    body.transform().setPosition({0.0f, 5.0f, 0.0f});
    body.addComponent<Rigidbody>().setUseGravity(false);
    GameObject& left = scene().createObject("Left", &body.transform());
    left.transform().setLocalPosition({-2.0f, 0.0f, 0.0f});
    left.addComponent<BoxCollider>();
    GameObject& right = scene().createObject("Right", &body.transform());
    right.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
    right.addComponent<SphereCollider>();

    auto down = [&](float x) {
        auto hit = world().raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
        return hit ? hit->collider->gameObject().name() : "nothing";
    };
    // The hit names the child that holds the collider, not the body's object.
    EXPECT_EQ(down(-2.0f), "Left");
    EXPECT_EQ(down(2.0f), "Right");
    // The shapes cover x = -2.5 to -1.5 and 1.5 to 2.5, so a ray at 0 passes between them.
    EXPECT_EQ(down(0.0f), "nothing");
    EXPECT_EQ(right.getComponent<SphereCollider>()->attachedRigidbody(), body.getComponent<Rigidbody>());
}

TEST_F(PhysicsWorldTest, OverlapSphereFindsEachTouchingColliderOnce) {
    ground();
    auto ball = [&](const std::string& name, const glm::vec3& at, int layer) -> Collider& {
        GameObject& object = scene().createObject(name);
        object.setLayer(layer);
        object.transform().setPosition(at);
        return object.addComponent<SphereCollider>();
    };
    ball("In", {1.0f, 1.0f, 0.0f}, 0);
    ball("Grazing", {0.0f, 1.0f, 2.4f}, 0); // radius 0.5 reaches 1.9 from the centre
    // Its nearest point is 2.5 m from the centre, beyond the 2 m radius.
    ball("Out", {0.0f, 1.0f, 3.0f}, 0);
    ball("OtherLayer", {-1.0f, 1.0f, 0.0f}, 3);
    ball("Trigger", {0.0f, 2.0f, 0.0f}, 0).setIsTrigger(true);
    Rigidbody& twoParts = dynamicBox("TwoParts", {0.0f, 1.0f, -1.0f});
    twoParts.setIsKinematic(true);
    // A second collider on the same body, which must be listed under its own name beside TwoParts.
    GameObject& part = scene().createObject("Part", &twoParts.transform());
    part.transform().setLocalPosition({0.0f, 0.0f, -0.5f});
    part.addComponent<SphereCollider>();

    const glm::vec3 center(0.0f, 1.0f, 0.0f);
    using Names = std::vector<std::string>;
    // Triggers are left out by default, so Trigger is absent although it is within reach.
    EXPECT_EQ(namesOf(world().overlapSphere(center, 2.0f)),
              (Names{"Grazing", "Ground", "In", "OtherLayer", "Part", "TwoParts"}));
    // Masks out layers 3 and 0, the only ones in use here, so nothing is left.
    EXPECT_EQ(namesOf(world().overlapSphere(center, 2.0f, ~(1u << 3) & ~1u)), Names{});
    EXPECT_EQ(namesOf(world().overlapSphere(center, 2.0f, 1u << 3)), Names{"OtherLayer"});
    // At 1.1 m the ground, 1 m below the centre, is only just inside. Grazing drops out by
    // distance and OtherLayer by mask, and Trigger joins because it is asked for.
    EXPECT_EQ(namesOf(world().overlapSphere(center, 1.1f, 1u << 0, true)),
              (Names{"Ground", "In", "Part", "Trigger", "TwoParts"}));
}

} // namespace
} // namespace engine::test

TEST(PhysicsWorldRays, LargeBoxesAreHitEveryTime) {
    // Wheels cast short rays down onto wide, thick ground boxes thousands of times a minute.
    engine::Engine engine;
    // No scene is passed here, so the engine above has to exist first.
    engine::GameObject& ground = engine::createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 350.0f});
    ground.addComponent<engine::BoxCollider>().setSize({400.0f, 1.0f, 900.0f});
    engine.frame(0.02f);
    auto& world = engine.scenes().activeScene().service<engine::PhysicsWorld>();
    int misses = 0;
    for (float z = 0.0f; z < 100.0f; z += 0.37f) {
        // The ray ends at y = -0.06, only 6 cm past the surface, so a small error in the hit
        // distance would lose the hit.
        auto hit = world.raycast({0.0f, 0.44f, z}, {0.0f, -1.0f, 0.0f}, 0.5f);
        // A hit at the wrong height or with a tilted normal counts as a miss too.
        if (!hit || std::fabs(hit->point.y) > 1e-3f || hit->normal.y < 0.999f) ++misses;
    }
    EXPECT_EQ(misses, 0);
}
