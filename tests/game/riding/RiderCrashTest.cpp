// The crash itself, on the test track: the rider thrown off as a ragdoll at the wall and put back
// on the bike after the rest.
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/riding/BikeAnimation.h"
#include "game/riding/RidingConstants.h"
#include "game/save/SaveSystem.h"
#include "support/RideFixture.h"

class RiderCrash : public RideFixture {
protected:
    // Every part of the rider is loose and falling (true), or carried and animated (false).
    void expectRagdoll(engine::Transform& rider, bool loose) {
        for (engine::Rigidbody* part : rider.gameObject().getComponentsInChildren<engine::Rigidbody>(true))
            EXPECT_EQ(part->isKinematic(), !loose) << part->gameObject().name();
        for (engine::Collider* part : rider.gameObject().getComponentsInChildren<engine::Collider>(true))
            EXPECT_EQ(part->enabled(), loose) << part->gameObject().name();
        EXPECT_EQ(rider.gameObject().getComponent<engine::Animator>()->enabled(), !loose);
    }
};

TEST_F(RiderCrash, TheWallAtSpeedThrowsTheRiderOffAndTheRestPutsHimBack) {
    BikeControl& b = startTrack(glm::vec4(0.0f, 0.5f, 450.0f, 0.0f));
    engine::Transform& rider = *b.getComponent<BikeAnimation>()->player;
    engine::Transform& hips = *rider.find("Hips");
    ride(0.5f);
    expectRagdoll(rider, false);
    press("W");
    float approach = 0.0f;
    ride(15.0f, [&] {
        if (!b.crash) approach = b.speed;
        return b.crash;
    });
    ASSERT_TRUE(b.crash);
    EXPECT_GT(approach, 50.0f);
    EXPECT_GT(b.transform().position().z, 595.0f);
    EXPECT_EQ(rider.parent(), nullptr);
    expectRagdoll(rider, true);

    release("W");
    float rest = 0.0f;
    float hipsOnTheGround = 0.0f;
    ride(7.0f, [&] {
        if (!b.crash) return true;
        rest += kFrame;
        hipsOnTheGround = hips.position().y;
        return false;
    });
    EXPECT_FALSE(b.crash);
    EXPECT_NEAR(rest, 5.0f, 0.1f);
    EXPECT_LT(hipsOnTheGround, 0.4f);
    EXPECT_EQ(rider.parent(), b.bikeSetting.MainBody.get());
    expectRagdoll(rider, false);
    EXPECT_LT(glm::distance(hips.position(), b.bikeSetting.MainBody->position()), 1.0f);

    // The rest on the ground, with the wheels switched off, was no flight: back on the wheels, the
    // bike has earned nothing.
    ride(1.0f);
    EXPECT_TRUE(b.grounded);
    EXPECT_TRUE(upright());
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_dollars, 0);
}

TEST_F(RiderCrash, OnlyAHardHitOnSomethingElseCrashes) {
    struct Case {
        const char* name;
        float speed;     // HUD units
        const char* tag; // of the obstacle
        bool ownBike;    // the obstacle is part of the bike itself
        bool crashes;
    };
    const Case cases[] = {
        {"hard hit", 60.0f, Tags::Untagged, false, true},
        {"at fifty", 50.0f, Tags::Untagged, false, false},
        {"a rider part", 60.0f, Tags::Player, false, false},
        {"its own bike", 60.0f, Tags::Untagged, true, false},
    };
    for (const Case& c : cases) {
        BikeControl& b = startTrack(glm::vec4(0.0f, 0.5f, 100.0f, 0.0f));
        ride(0.5f);
        engine::Transform& probe = *b.getComponent<BikeAnimation>()->eventPoint;
        engine::Transform* parent = c.ownBike ? &b.transform() : nullptr;
        engine::GameObject& obstacle = activeScene().createObject("Obstacle", parent);
        obstacle.transform().setPosition(probe.position() + probe.forward() * 0.6f);
        obstacle.addComponent<engine::BoxCollider>().setSize({3.0f, 0.3f, 0.1f});
        obstacle.setTag(c.tag);
        ride(kFrame); // the collider joins the world
        // Moving at the speed in question, for a frame in which the probe sees the obstacle.
        b.getComponent<engine::Rigidbody>()->setVelocity(
            {0.0f, 0.0f, c.speed / RidingConstants::kSpeedPerMetrePerSecond});
        engine->frame(0.02f);
        EXPECT_NEAR(b.speed, c.speed, 0.5f) << c.name;
        EXPECT_EQ(b.crash, c.crashes) << c.name;
    }
}
