/*
 * Drives rigid bodies through a small simulated world and checks where they end up and how fast
 * they move. The tests build objects with the fixture's helpers, advance time with run(), then
 * read pose and velocity back through the Rigidbody, its Transform or a ray cast into the world.
 * Several compare values read straight after a call with values read after a step, because some
 * changes have to show at once and others have to wait. Two parameterised suites repeat one
 * scenario over force modes and over headings.
 */
#include "engine/physics/Rigidbody.h"

#include "PhysicsFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

namespace engine::test {
namespace {

using RigidbodyTest = PhysicsTest;

constexpr float kStep = Time::kFixedDeltaTime;

// Moves its object along a constant velocity every fixed step, as a platform script would.
class Mover : public Component {
public:
    // Units per second: fixedUpdate scales it by kStep, so a speed of 1 moves the object one unit
    // in a second of steps.
    glm::vec3 velocity{0.0f};
    void fixedUpdate() override { transform().translate(velocity * kStep, true); }
};

TEST_F(RigidbodyTest, FallingBoxComesToRestOnStaticGround) {
    ground();
    Rigidbody& box = dynamicBox("Box", {0.0f, 5.0f, 0.0f});
    run(3.0f);
    // A box one unit tall resting on ground at y = 0 has its centre at 0.5.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    // Body and transform must agree far more tightly (1e-5) than the resting height itself is
    // known (0.02).
    EXPECT_NEAR(box.position().y, box.transform().position().y, 1e-5f);
    EXPECT_LT(glm::length(box.velocity()), 0.05f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed; // after one step, 4 units of push on 2 kg
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
    Rigidbody& body = dynamicBox("Body", {0.0f, 10.0f, 0.0f}, 2.0f);
    body.setUseGravity(false);
    // With gravity off this step leaves the body at rest, so the speed read later comes from the
    // push alone.
    run(kStep);
    body.addForce({4.0f, 0.0f, 0.0f}, GetParam().mode);
    run(kStep);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
}

// Force and Impulse divide by the 2 kg mass, Acceleration and VelocityChange ignore it; Force and
// Acceleration also scale with the step. The push of 4 therefore gives 2 * kStep, 4 * kStep, 2 and
// 4.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.0f / 2.0f * kStep},
                                           ForceCase{ForceMode::Acceleration, 4.0f * kStep},
                                           ForceCase{ForceMode::Impulse, 4.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f}));

TEST_F(RigidbodyTest, ShiftedCentreOfMassIsWhereItTurnsAndWherePushesDoNotTurnIt) {
    Rigidbody& body = dynamicBox("Body", {0.0f, 10.0f, 0.0f});
    body.setUseGravity(false);
    // Angular drag would slow the spin and leave the timed half turn below short.
    body.setAngularDrag(0.0f);
    body.setCenterOfMass({1.0f, 0.0f, 0.0f});
    run(kStep);
    EXPECT_NEAR(glm::distance(body.worldCenterOfMass(), glm::vec3(1.0f, 10.0f, 0.0f)), 0.0f, 1e-5f);

    // A push through the centre of mass has no lever arm, so it may add speed but no spin. The
    // spin is read without a step in between.
    body.addForceAtPosition({0.0f, 0.0f, 1.0f}, body.worldCenterOfMass(), ForceMode::Impulse);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-6f);
    // Takes away the speed the impulse gave, or the centre would drift during the turn.
    body.setVelocity(glm::vec3(0.0f));

    // Half a turn about the centre of mass swings the object's origin to the far side of it.
    body.setAngularVelocity({0.0f, math::kPi, 0.0f});
    // Pi radians a second for one second is half a turn. The origin starts at x = 0, one unit left
    // of the centre at x = 1, and ends one unit right of it at x = 2.
    run(1.0f);
    EXPECT_NEAR(glm::distance(body.transform().position(), glm::vec3(2.0f, 10.0f, 0.0f)), 0.0f, 0.02f);
    // The centre is held to a tighter tolerance than the origin, since an error in the angle
    // turned moves the origin but not the point it turns about.
    EXPECT_NEAR(glm::distance(body.worldCenterOfMass(), glm::vec3(1.0f, 10.0f, 0.0f)), 0.0f, 1e-4f);
}

class RotationLockTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(RotationLockTest, RollLockHoldsAboutTheBodysOwnAxisWhicheverWayItFaces) {
    const glm::quat heading = math::euler(0.0f, GetParam(), 0.0f);
    auto tallBody = [&](const std::string& name, float x) -> Rigidbody& {
        // Two units tall, so the point one unit above the centre, used for the pushes below, lies
        // on the top face.
        Rigidbody& body = dynamicBox(name, {x, 10.0f, 0.0f}, 1.0f, {0.5f, 2.0f, 0.5f});
        body.transform().setRotation(heading);
        body.setUseGravity(false);
        body.setFreezeRotation(false, false, true);
        return body;
    };
    Rigidbody& rolled = tallBody("Rolled", 0.0f);
    Rigidbody& pitched = tallBody("Pitched", 5.0f);
    run(kStep);
    const glm::vec3 top(0.0f, 1.0f, 0.0f);
    // A sideways push at the top turns a body about its own forward axis, which is the locked one;
    // the forward push on the next line turns the other about its right axis, which is free.
    rolled.addForceAtPosition(heading * math::kRight, rolled.position() + top, ForceMode::Impulse);
    pitched.addForceAtPosition(heading * math::kForward, pitched.position() + top, ForceMode::Impulse);
    run(1.0f);

    EXPECT_LT(math::angle(rolled.rotation(), heading), 0.01f);
    // Pitching is free, and turns the body about its right axis only.
    EXPECT_GT(math::angle(pitched.rotation(), heading), 5.0f);
    EXPECT_LT(math::angle(pitched.transform().right(), heading * math::kRight), 0.01f);
}

// At 0 the body's axes match the world's, so a lock wrongly tied to world axes would still pass.
// At 90 the roll axis lies along world x, and at 37 it lines up with neither horizontal axis.
INSTANTIATE_TEST_SUITE_P(Headings, RotationLockTest, ::testing::Values(0.0f, 90.0f, 37.0f));

TEST_F(RigidbodyTest, KinematicPlatformCarriesWhatRestsOnItAndPushesWhatIsInItsWay) {
    ground();
    GameObject& platform = scene().createObject("Platform");
    platform.transform().setPosition({0.0f, 1.0f, 0.0f});
    platform.addComponent<BoxCollider>().setSize({4.0f, 0.5f, 4.0f});
    platform.addComponent<Rigidbody>().setIsKinematic(true);
    platform.addComponent<Mover>().velocity = {1.0f, 0.0f, 0.0f};
    // The platform's top is at 1 + 0.25 = 1.25, so the rider rests with its centre at 1.75 and
    // starts with a drop of 0.05.
    Rigidbody& rider = dynamicBox("Rider", {0.0f, 1.8f, 0.0f});

    GameObject& wall = scene().createObject("Wall");
    // Ten units along z keeps the wall and its crate clear of the platform, which reaches only to
    // z = 2.
    wall.transform().setPosition({0.0f, 1.0f, 10.0f});
    wall.addComponent<BoxCollider>().setSize({0.5f, 2.0f, 4.0f});
    wall.addComponent<Rigidbody>().setIsKinematic(true);
    wall.addComponent<Mover>().velocity = {1.0f, 0.0f, 0.0f};
    // The wall's face is at x = 0.25 and the crate's near side at 1.0, so they meet after about
    // 0.75 s.
    Rigidbody& crate = dynamicBox("Crate", {1.5f, 0.5f, 10.0f});

    run(3.0f);
    // Nothing here sets a velocity on the platform's body; the speed has to come from how Mover
    // shifts the transform.
    EXPECT_NEAR(platform.getComponent<Rigidbody>()->velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rider.velocity().x, 1.0f, 0.02f);
    EXPECT_GT(rider.transform().position().x, 2.5f);
    EXPECT_NEAR(rider.transform().position().y, 1.75f, 0.02f);
    // In contact the centres are 0.25 + 0.5 = 0.75 apart; less than 0.7 would mean the wall sank
    // into the crate.
    EXPECT_GT(crate.transform().position().x, wall.transform().position().x + 0.7f);
}

TEST_F(RigidbodyTest, AKinematicBodyMovedWhileShapelessIsFoundWhereItIsOnceItGainsAShape) {
    GameObject& limb = scene().createObject("Limb");
    limb.addComponent<Rigidbody>().setIsKinematic(true);
    run(kStep);
    limb.transform().setPosition({5.0f, 1.0f, 0.0f});
    // This step passes with the body moved but still without a collider, which is the case under
    // test.
    run(kStep);
    limb.addComponent<BoxCollider>();
    // Cast right after the collider is added, with no step between, so the shape must already
    // stand at the moved position. Its top is at 1 + 0.5 = 1.5.
    auto hit = world().raycast({5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &limb);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
}

TEST_F(RigidbodyTest, GravityChangedAtRunTimeWakesSleepingBodies) {
    ground();
    Rigidbody& box = dynamicBox("Box", {0.0f, 0.5f, 0.0f});
    Rigidbody& awake = dynamicBox("Awake", {3.0f, 0.5f, 0.0f});
    // The control: it rests on the ground just like the other box but may not sleep.
    awake.setSleepEnabled(false);
    run(4.0f);
    ASSERT_TRUE(box.isSleeping());
    EXPECT_FALSE(awake.isSleeping());

    world().setGravity({0.0f, 10.0f, -5.0f});
    EXPECT_EQ(world().gravity(), glm::vec3(0.0f, 10.0f, -5.0f));
    // From rest, one second at 10 upwards covers about 5 units and at 5 along -z about 2.5. A box
    // left asleep would still be at 0.5.
    run(1.0f);
    EXPECT_GT(box.transform().position().y, 4.0f);
    EXPECT_LT(box.transform().position().z, -2.0f);
}

TEST_F(RigidbodyTest, ExplosionPushesBodiesAwayFadingWithDistance) {
    const glm::vec3 blast(0.0f, 10.0f, 0.0f);
    Rigidbody& near = dynamicBox("Near", blast + glm::vec3(1.0f, 0.0f, 0.0f));
    Rigidbody& far = dynamicBox("Far", blast + glm::vec3(0.0f, 0.0f, -3.0f));
    // Six units out, so even its near side at 5.5 lies beyond the blast radius of 5.
    Rigidbody& outside = dynamicBox("Outside", blast + glm::vec3(6.0f, 0.0f, 0.0f));
    for (Rigidbody* body : {&near, &far, &outside}) body->setUseGravity(false);
    run(kStep);

    // There is no ground in this scene, so every collider the query can return has a body to push.
    for (Collider* collider : world().overlapSphere(blast, 5.0f))
        collider->attachedRigidbody()->addExplosionForce(10.0f, blast, 5.0f, 0.0f, ForceMode::Impulse);
    // The query does not return this one, so it is called directly to show that the force checks
    // the radius itself.
    outside.addExplosionForce(10.0f, blast, 5.0f, 0.0f, ForceMode::Impulse);

    EXPECT_GT(near.velocity().x, 0.0f);
    EXPECT_LT(far.velocity().z, 0.0f);
    EXPECT_GT(glm::length(near.velocity()), glm::length(far.velocity()));
    EXPECT_EQ(outside.velocity(), glm::vec3(0.0f));

    // A lowered centre lifts what sits level with the blast.
    near.setVelocity(glm::vec3(0.0f));
    // The centre drops by 1 to y = 9 while the body is still at y = 10, so the push points up as
    // well as sideways.
    near.addExplosionForce(10.0f, blast, 5.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(near.velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, DeactivatedBodyLeavesTheWorldAndComesBackWhereItWas) {
    ground();
    Rigidbody& box = dynamicBox("Box", {0.0f, 5.0f, 0.0f});
    // Long enough to fall roughly 0.4 units, so the box is switched off in mid-air and still
    // moving.
    run(0.3f);
    box.gameObject().setActive(false);
    float heldAt = box.transform().position().y;
    run(0.5f);
    EXPECT_EQ(box.transform().position().y, heldAt);
    auto hit = world().raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 40.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Ground");

    box.gameObject().setActive(true);
    // No step has run since reactivation: the collider has to be back in the world at once.
    hit = world().raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 40.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Box");
    run(3.0f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, TransformMovedByGameCodeTeleportsTheBodyKeepingItsVelocity) {
    Rigidbody& body = dynamicBox("Body", {0.0f, 10.0f, 0.0f});
    body.setUseGravity(false);
    body.setVelocity({1.0f, 0.0f, 0.0f});
    run(kStep);
    body.transform().setPosition({50.0f, 10.0f, 0.0f});
    run(kStep);
    // The new position is taken up first and then one step of motion at 1 unit a second is added.
    // The jump itself must not be read as speed.
    EXPECT_NEAR(body.transform().position().x, 50.0f + kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MovesTakeEffectAtTheNextStep) {
    Rigidbody& body = dynamicBox("Body", {0.0f, 10.0f, 0.0f});
    body.setUseGravity(false);
    run(kStep);
    const glm::quat turned = math::euler(0.0f, 90.0f, 0.0f);
    body.movePosition({3.0f, 10.0f, 0.0f});
    body.moveRotation(turned);
    EXPECT_EQ(body.transform().position().x, 0.0f);
    run(kStep);
    EXPECT_NEAR(body.transform().position().x, 3.0f, 1e-5f);
    EXPECT_LT(math::angle(body.transform().rotation(), turned), 0.01f);
    // A dynamic body moved this way covers 3 units in one step yet gains no velocity from it.
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, DragSlowsTheBodyAndMaxAngularVelocityCapsItsSpin) {
    Rigidbody& body = dynamicBox("Body", {0.0f, 10.0f, 0.0f});
    body.setUseGravity(false);
    body.setDrag(1.0f);
    body.setVelocity({10.0f, 0.0f, 0.0f});
    body.setAngularVelocity({0.0f, 50.0f, 0.0f});
    run(kStep);
    // One step divides the speed by 1 + drag * step, here with a drag of 1.
    EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + kStep), 1e-3f);
    EXPECT_LE(glm::length(body.angularVelocity()), body.maxAngularVelocity() + 1e-4f);
}

} // namespace
} // namespace engine::test
