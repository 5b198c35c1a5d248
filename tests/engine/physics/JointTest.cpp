#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"

#include "PhysicsFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/runtime/SceneHelpers.h"

namespace engine::test {
namespace {

class JointTest : public PhysicsTest {
protected:
    // A 1 m rod reaching right from a kinematic pivot, hinged there about Z so it swings down in
    // the XY plane.
    void pendulum() {
        pivot = &dynamicBox("Pivot", {0.0f, 5.0f, 0.0f}, 1.0f, glm::vec3(0.2f));
        pivot->setIsKinematic(true);
        bob = &dynamicBox("Rod", {0.5f, 5.0f, 0.0f}, 1.0f, {1.0f, 0.1f, 0.1f});
        hinge = &bob->gameObject().addComponent<HingeJoint>();
        hinge->setAnchor({-0.5f, 0.0f, 0.0f});
        hinge->setAxis({0.0f, 0.0f, 1.0f});
        hinge->setConnectedBody(pivot);
    }
    // How far apart the joint's anchor is as each body carries it.
    float anchorGap() const {
        const Transform& rod = bob->transform();
        return glm::distance(rod.position() + rod.rotation() * hinge->anchor(), pivotAnchor());
    }
    glm::vec3 pivotAnchor() const { return pivot->transform().position(); }
    float bobAngle() const {
        glm::vec3 arm = bob->transform().position() - pivotAnchor();
        return std::atan2(arm.y, arm.x) * math::kRad2Deg;
    }
    // Runs `seconds`, keeping the widest anchor gap and lowest bob angle seen.
    void swing(float seconds, float& widestGap, float& lowestAngle) {
        for (int i = static_cast<int>(std::lround(seconds / Time::kFixedDeltaTime)); i > 0; --i) {
            run(Time::kFixedDeltaTime);
            widestGap = std::max(widestGap, anchorGap());
            lowestAngle = std::min(lowestAngle, bobAngle());
        }
    }

    Rigidbody* pivot = nullptr;
    Rigidbody* bob = nullptr;
    HingeJoint* hinge = nullptr;
};

TEST_F(JointTest, HingeSwingsAboutItsAnchorAndStopsAtItsLimit) {
    struct Case {
        bool limited;
        float lowest; // degrees below the start, at the most
    };
    for (const Case& c : {Case{false, -150.0f}, Case{true, -45.0f}}) {
        pendulum();
        if (c.limited) hinge->setLimits(-45.0f, 45.0f);
        float gap = 0.0f;
        float lowest = 0.0f;
        swing(3.0f, gap, lowest);
        EXPECT_LT(gap, 0.02f) << c.limited;
        if (c.limited) EXPECT_NEAR(lowest, c.lowest, 3.0f);
        else EXPECT_LT(lowest, c.lowest); // swung through the bottom and up the other side
        EXPECT_TRUE(hinge->isConnected());
        for (Rigidbody* body : {pivot, bob}) destroy(body->gameObject());
        run(Time::kFixedDeltaTime);
    }
}

TEST_F(JointTest, HoldsThroughKinematicSwitchesReparentingAndDisabling) {
    pendulum();
    float gap = 0.0f;
    float lowest = 0.0f;
    swing(0.5f, gap, lowest);
    EXPECT_TRUE(hinge->isConnected());

    bob->setIsKinematic(true); // nothing moves: there is nothing to solve
    run(0.2f);
    EXPECT_FALSE(hinge->isConnected());
    bob->setIsKinematic(false);
    GameObject& holder = scene().createObject("Holder");
    holder.transform().setPositionAndRotation({3.0f, 1.0f, 0.0f}, math::euler(0.0f, 40.0f, 0.0f));
    bob->transform().setParent(&holder.transform());
    swing(1.0f, gap, lowest);
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_LT(gap, 0.02f);

    pivot->gameObject().setActive(false);
    run(0.2f);
    EXPECT_FALSE(hinge->isConnected());
    pivot->gameObject().setActive(true);
    run(Time::kFixedDeltaTime);
    EXPECT_TRUE(hinge->isConnected());

    destroy(pivot->gameObject());
    run(1.0f);
    EXPECT_FALSE(hinge->isConnected());
    EXPECT_LT(bob->transform().position().y, 3.0f); // let go, it falls
}

TEST_F(JointTest, ACarriedKinematicPairLetGoKeepsItsSpeedAndItsShape) {
    pendulum();
    hinge->setLimits(0.0f, 0.0f);
    bob->setIsKinematic(true);
    for (int i = 0; i < 25; ++i) {
        for (Rigidbody* body : {pivot, bob})
            body->transform().translate({0.0f, 0.0f, 10.0f * Time::kFixedDeltaTime}, true);
        run(Time::kFixedDeltaTime);
    }
    glm::vec3 before = bob->transform().position();
    for (Rigidbody* body : {pivot, bob}) body->setIsKinematic(false);
    run(Time::kFixedDeltaTime);
    EXPECT_NEAR(bob->velocity().z, 10.0f, 0.5f);
    EXPECT_NEAR(bob->transform().position().z - before.z, 10.0f * Time::kFixedDeltaTime, 0.02f);
    run(0.5f);
    EXPECT_LT(anchorGap(), 0.02f);
    EXPECT_NEAR(bobAngle(), 0.0f, 2.0f); // a locked hinge keeps the pair as it was
}

TEST_F(JointTest, CharacterJointStopsAtItsTwistAndSwingLimits) {
    // A limb held out level from a kinematic socket sags under gravity until a limit holds it.
    struct Case {
        glm::vec3 along; // the limb's direction from the socket
        float stop;      // degrees below level where it comes to rest
    };
    for (const Case& c : {Case{{0.0f, 0.0f, 1.0f}, 60.0f}, Case{{1.0f, 0.0f, 0.0f}, 20.0f}}) {
        Rigidbody& socket = dynamicBox("Socket", {0.0f, 5.0f, 0.0f}, 1.0f, glm::vec3(0.2f));
        socket.setIsKinematic(true);
        glm::vec3 size = glm::vec3(0.1f) + c.along * 0.7f;
        Rigidbody& limb = dynamicBox("Limb", glm::vec3(0.0f, 5.0f, 0.0f) + c.along * 0.4f, 2.0f, size);
        auto& joint = limb.gameObject().addComponent<CharacterJoint>();
        joint.setAnchor(-c.along * 0.4f);
        joint.setAxis({1.0f, 0.0f, 0.0f});      // sagging along Z twists about X ...
        joint.setSwingAxis({0.0f, 0.0f, 1.0f}); // ... and along X swings about Z
        joint.setTwistLimits(-30.0f, 60.0f);
        joint.setSwingLimits(20.0f, 10.0f);
        joint.setConnectedBody(&socket);
        run(3.0f);
        glm::vec3 direction = glm::normalize(limb.transform().position() - socket.transform().position());
        EXPECT_NEAR(std::asin(-direction.y) * math::kRad2Deg, c.stop, 3.0f) << c.stop;
        EXPECT_LT(glm::length(limb.velocity()), 0.05f);
        for (Rigidbody* body : {&socket, &limb}) destroy(body->gameObject());
        run(Time::kFixedDeltaTime);
    }
}

} // namespace
} // namespace engine::test
