/*
 * Checks the built rider in its three conditions: kinematic on the bike, loose as a ragdoll, and
 * back on the seat. The fixture builds the figure and steps the engine in frames of 0.02 s; its
 * ragdoll switch flips the parent, the bodies, the colliders and the animator together. The
 * helpers here walk the skeleton's bones to measure how well the joints hold and whether the
 * simulation has blown up.
 */
#include "RiderFigureFixture.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Joint.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

#include <vector>

namespace {

class RiderBuilderTest : public RiderFigureFixture {
protected:
    // How far each jointed bone has come off its socket: its place in its parent now against
    // where it was built.
    float widestJointGap() const {
        // A bone's local position is relative to its parent, so the rider's own fall and tumbling
        // don't count, only a bone sliding out of its socket. The hips have no joint and are left
        // out.
        float widest = 0.0f;
        for (const engine::Skeleton::Bone& b : animator->skeleton().bones())
            if (b.transform->gameObject().getComponent<engine::Joint>())
                widest = std::max(widest, glm::distance(b.transform->localPosition(), b.restPosition));
        return widest;
    }
    bool allFinite() const {
        for (const engine::Skeleton::Bone& b : animator->skeleton().bones()) {
            glm::vec3 p = b.transform->position();
            glm::quat q = b.transform->rotation();
            // One NaN or infinity makes the whole sum non-finite, so a single test covers all
            // seven numbers.
            if (!std::isfinite(p.x + p.y + p.z + q.w + q.x + q.y + q.z)) return false;
        }
        return true;
    }
};

TEST_F(RiderBuilderTest, EveryBoneIsAKinematicPlayerPartWithItsCapsuleOffAndAJointToItsParent) {
    const auto& bones = animator->skeleton().bones();
    EXPECT_EQ(bones.size(), 15u);
    for (const engine::Skeleton::Bone& b : bones) {
        engine::GameObject& object = b.transform->gameObject();
        EXPECT_TRUE(object.compareTag(Tags::Player)) << b.name;
        EXPECT_EQ(object.layer(), Layers::Rider) << b.name;
        // An assertion, not an expectation, because the next line dereferences the body.
        ASSERT_NE(object.getComponent<engine::Rigidbody>(), nullptr) << b.name;
        EXPECT_TRUE(object.getComponent<engine::Rigidbody>()->isKinematic()) << b.name;
        EXPECT_FALSE(object.getComponent<engine::Collider>()->enabled()) << b.name;
        auto* joint = object.getComponent<engine::Joint>();
        // The hips are the root of the joint chain; every other bone hangs on the body of its
        // parent bone.
        EXPECT_EQ(joint != nullptr, b.name != "Hips") << b.name;
        if (joint) {
            EXPECT_EQ(joint->connectedBody(), b.transform->parent()->gameObject().getComponent<engine::Rigidbody>());
        }
    }
    for (const auto& grip : {parts.grips.leftHand, parts.grips.rightHand, parts.grips.leftFoot, parts.grips.rightFoot})
        EXPECT_TRUE(grip);
    EXPECT_TRUE(parts.eventPoint);
    ASSERT_TRUE(parts.crashSound);
    EXPECT_NE(parts.crashSound->clip(), nullptr);
}

TEST_F(RiderBuilderTest, ThrownOffItFallsAndLiesOnTheGroundWithItsJointsHolding) {
    ride(60.0f, true);
    run(0.5f);
    ragdoll(true);
    float widest = 0.0f;
    bool finite = true;
    for (int i = 0; i < 200; ++i) { // 4 s
        run(kFrame);
        // Taken after every frame, so a joint that springs apart for a moment and closes again is
        // still caught.
        widest = std::max(widest, widestJointGap());
        finite = finite && allFinite();
    }
    EXPECT_TRUE(finite);
    EXPECT_LT(widest, 0.03f);
    // The ground's top is at y = 0 and the rider's root started at 0.47 + 0.5 = 0.97, so hips
    // below 0.35 mean that the figure has fallen over.
    EXPECT_LT(bone("Hips").position().y, 0.35f);
    float fastest = 0.0f;
    for (const engine::Skeleton::Bone& b : animator->skeleton().bones()) {
        EXPECT_GT(b.transform->position().y, -0.05f) << b.name; // on the ground, not through it
        fastest =
            std::max(fastest, glm::length(b.transform->gameObject().getComponent<engine::Rigidbody>()->velocity()));
    }
    EXPECT_LT(fastest, 0.2f);
}

TEST_F(RiderBuilderTest, BackOnTheSeatTheAnimatorPosesItAgainAndItsBodiesFollow) {
    ride(60.0f, true);
    run(0.5f);
    // The seated pose is recorded in skeleton order, so the same index finds the same bone after
    // the ragdoll.
    std::vector<glm::quat> rotations;
    std::vector<glm::vec3> positions;
    for (const engine::Skeleton::Bone& b : animator->skeleton().bones()) {
        rotations.push_back(b.transform->localRotation());
        positions.push_back(b.transform->localPosition());
    }
    ragdoll(true);
    run(2.0f);
    ragdoll(false);
    // The animator's parameters have not been touched since the ride, so two frames must be enough
    // to bring the recorded pose back.
    run(2.0f * kFrame);
    const auto& bones = animator->skeleton().bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        EXPECT_LT(engine::math::angle(bones[i].transform->localRotation(), rotations[i]), 0.05f) << bones[i].name;
        // The ragdoll may leave bones slightly out of their sockets; this tight limit shows that
        // positions are restored as well as rotations.
        EXPECT_LT(glm::distance(bones[i].transform->localPosition(), positions[i]), 1e-4f) << bones[i].name;
        auto* body = bones[i].transform->gameObject().getComponent<engine::Rigidbody>();
        EXPECT_TRUE(body->isKinematic());
        EXPECT_LT(glm::distance(body->position(), bones[i].transform->position()), 1e-3f) << bones[i].name;
    }
}

} // namespace
