/*
 * Checks which trigger and collision callbacks each side hears, in what order and with what
 * contents, as bodies enter, leave, are switched off or are destroyed. The trigger tests share a
 * zone and a ball whose body and collider are on separate objects, and all three objects carry a
 * recorder. The collision tests put a dynamic box on a static floor. Recorded lists are mostly
 * compared whole, so a repeated event fails a test just as a missing one does.
 */
#include "PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/SceneHelpers.h"

namespace engine::test {
namespace {

using Heard = std::vector<std::string>;

// A static trigger box around the origin and a ball that drops through it from above.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        GameObject& zone = scene().createObject("Zone");
        zone.transform().setPosition({0.0f, 5.0f, 0.0f});
        zone.addComponent<BoxCollider>().setIsTrigger(true);
        zoneEars = &zone.addComponent<ContactRecorder>();

        // The ball's body is on a parent; the collider on its child.
        ball = &scene().createObject("Ball");
        ball->transform().setPosition({0.0f, 7.0f, 0.0f});
        // Without gravity the ball stays where a test puts it, so it can wait above the zone or
        // rest inside it.
        ball->addComponent<Rigidbody>().setUseGravity(false);
        ballEars = &ball->addComponent<ContactRecorder>();
        shell = &scene().createObject("Shell", &ball->transform());
        shell->addComponent<SphereCollider>().setRadius(0.25f);
        shellEars = &shell->addComponent<ContactRecorder>();
    }
    void fall() { ball->getComponent<Rigidbody>()->setVelocity({0.0f, -2.0f, 0.0f}); }

    GameObject* ball = nullptr;
    GameObject* shell = nullptr;
    ContactRecorder* zoneEars = nullptr;
    ContactRecorder* ballEars = nullptr;
    ContactRecorder* shellEars = nullptr;
};

TEST_F(TriggerTest, EnterAndExitReachBothSidesOnce) {
    fall();
    // The zone spans y = 4.5 to 5.5 and the ball's centre is now near 4.6.
    run(1.2f); // 2.4 m down: the ball is inside
    EXPECT_EQ(zoneEars->heard, Heard{"trigger enter Shell"});
    EXPECT_EQ(shellEars->heard, Heard{"trigger enter Zone"});
    // The parent has no collider, yet hears the event because the body is on it. The zone hears
    // the name of the collider's object, Shell, not Ball.
    EXPECT_EQ(ballEars->heard, Heard{"trigger enter Zone"});
    // 5.4 m down in all, the centre is near 1.6, well clear of the zone.
    run(1.5f); // and out below
    EXPECT_EQ(zoneEars->heard, (Heard{"trigger enter Shell", "trigger exit Shell"}));
    EXPECT_EQ(shellEars->heard, (Heard{"trigger enter Zone", "trigger exit Zone"}));
    EXPECT_EQ(ballEars->heard, (Heard{"trigger enter Zone", "trigger exit Zone"}));
}

TEST_F(TriggerTest, ObjectSwitchedOffInsideHearsNothingAndTheTriggerHearsItLeave) {
    ball->getComponent<Rigidbody>()->transform().setPosition({0.0f, 5.0f, 0.0f});
    run(0.1f);
    ASSERT_EQ(zoneEars->heard, Heard{"trigger enter Shell"});
    shell->setActive(false);
    // No step has run since the switch, so the exit must be delivered from within setActive.
    EXPECT_EQ(zoneEars->heard, (Heard{"trigger enter Shell", "trigger exit Shell"}));
    run(0.1f);
    EXPECT_EQ(shellEars->heard, Heard{"trigger enter Zone"});
    EXPECT_EQ(ballEars->heard, Heard{"trigger enter Zone"});

    shell->setActive(true);
    run(0.1f);
    // Two enters in a row with no exit between: an object that is switched off gets no exit, so a
    // listener can't count on them pairing up.
    EXPECT_EQ(shellEars->heard, (Heard{"trigger enter Zone", "trigger enter Zone"}));
    EXPECT_EQ(zoneEars->heard.back(), "trigger enter Shell");
}

TEST_F(TriggerTest, TriggerSwitchedOffWithTheBallInsideTellsTheBallOnly) {
    ball->transform().setPosition({0.0f, 5.0f, 0.0f});
    run(0.1f);
    zoneEars->gameObject().setActive(false);
    run(0.1f);
    // The inactive side is the zone this time, so its list stops at the enter while the shell gets
    // the exit.
    EXPECT_EQ(zoneEars->heard, Heard{"trigger enter Shell"});
    EXPECT_EQ(shellEars->heard, (Heard{"trigger enter Zone", "trigger exit Zone"}));
}

TEST_F(TriggerTest, DestroyingAnObjectInsideATriggerIsSafe) {
    ball->transform().setPosition({0.0f, 5.0f, 0.0f});
    run(0.1f);
    // Destroying the parent takes the shell and its collider along, and the zone must still be
    // told by name who left.
    destroy(*ball);
    run(0.1f);
    EXPECT_EQ(zoneEars->heard, (Heard{"trigger enter Shell", "trigger exit Shell"}));

    // And the other way round: the ball survives the trigger.
    GameObject& other = scene().createObject("Other");
    other.addComponent<Rigidbody>().setUseGravity(false);
    other.addComponent<SphereCollider>();
    auto& otherEars = other.addComponent<ContactRecorder>();
    other.transform().setPosition({0.0f, 5.0f, 0.0f});
    run(0.1f);
    // The zone's recorder goes with its object, so zoneEars must not be read after this; only
    // otherEars is.
    destroy(zoneEars->gameObject());
    run(0.1f);
    EXPECT_EQ(otherEars.heard, (Heard{"trigger enter Zone", "trigger exit Zone"}));
}

TEST_F(PhysicsTest, CollisionBeginAndEndReachBothSides) {
    GameObject& floor = ground("Floor");
    auto& floorEars = floor.addComponent<ContactRecorder>();
    Rigidbody& box = dynamicBox("Box", {0.0f, 1.0f, 0.0f});
    auto& boxEars = box.gameObject().addComponent<ContactRecorder>();
    box.setVelocity({0.0f, -5.0f, 0.0f});
    run(1.0f);
    // These stop the test on a mismatch, because front() below needs a recorded collision.
    ASSERT_EQ(boxEars.heard, Heard{"collision enter Floor"});
    ASSERT_EQ(floorEars.heard, Heard{"collision enter Box"});

    const Collision& onBox = boxEars.collisions.front();
    // The field holds the other side's body, and the floor has none.
    EXPECT_EQ(onBox.rigidbody, nullptr);
    ASSERT_FALSE(onBox.contacts.empty());
    EXPECT_NEAR(onBox.contacts.front().normal.y, 1.0f, 1e-3f); // from the floor towards the box
    EXPECT_NEAR(onBox.contacts.front().point.y, 0.0f, 0.05f);
    EXPECT_GT(onBox.impulse.y, 0.0f);
    EXPECT_GT(onBox.relativeVelocity.y, 4.0f); // the floor came up at the box at the impact speed
    const Collision& onFloor = floorEars.collisions.front();
    EXPECT_EQ(onFloor.rigidbody, &box);
    // Each side gets the normal pointing towards itself, so the floor's copy is flipped.
    EXPECT_NEAR(onFloor.contacts.front().normal.y, -1.0f, 1e-3f);

    box.setVelocity({0.0f, 5.0f, 0.0f});
    // With gravity off the box keeps rising, about 2.5 m in the half second, and can't land again
    // and add a second enter.
    box.setUseGravity(false);
    run(0.5f);
    EXPECT_EQ(boxEars.heard, (Heard{"collision enter Floor", "collision exit Floor"}));
    EXPECT_EQ(floorEars.heard, (Heard{"collision enter Box", "collision exit Box"}));
    EXPECT_TRUE(boxEars.collisions.back().contacts.empty());
}

TEST_F(PhysicsTest, RestingContactDoesNotFlicker) {
    ground("Floor");
    Rigidbody& box = dynamicBox("Box", {0.0f, 0.5f, 0.0f});
    // A sleeping box could hide a flicker; kept awake, its contact is worked out anew through all
    // 5 s.
    box.setSleepEnabled(false);
    auto& ears = box.gameObject().addComponent<ContactRecorder>();
    run(5.0f);
    EXPECT_EQ(ears.heard, Heard{"collision enter Floor"});
}

} // namespace
} // namespace engine::test
