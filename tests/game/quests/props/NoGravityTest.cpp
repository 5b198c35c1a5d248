// Zones of lifted gravity on a real physics world: the ridden bike entering one is stopped and
// gravity turns upward for the zone's time; whatever the entries, here or in another zone, the
// world ends with the gravity it had before.
#include "PropTrack.h"

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/quests/props/NoGravity.h"

namespace {

constexpr glm::vec3 kNormal{0.0f, -9.81f, 0.0f};
constexpr float kLiftTime = 0.5f;
constexpr int kLiftSteps = 25; // kLiftTime in physics steps
constexpr glm::vec3 kZoneSize{4.0f, 3.0f, 4.0f};

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

class NoGravityTest : public PropTrack {
protected:
    NoGravity& lift(const glm::vec3& at, bool direction = true) {
        auto& made = zone(at, kZoneSize).addComponent<NoGravity>();
        made.disableGravityTime = kLiftTime;
        made.direction = direction;
        return made;
    }
    // Out of every zone and back into this one, at rest.
    void enter(const glm::vec3& zoneAt) {
        placeBike(kAway);
        placeBike(zoneAt);
    }
    static constexpr glm::vec3 kAway{30.0f, 0.5f, 30.0f};
};

TEST_F(NoGravityTest, TheRiddenBikeIsStoppedAndGravityTurnsUpwardWithAPushAlongZForTheZonesTime) {
    for (const bool direction : {true, false}) {
        SCOPED_TRACE(direction ? "toward -Z" : "toward +Z");
        engine::Handle<engine::GameObject> made(lift({0.0f, 1.0f, 20.0f}, direction).gameObject());
        placeBike({0.0f, 0.5f, 14.0f});
        bike().rigidbody->setVelocity({0.0f, 0.0f, 12.0f});
        steps(30); // rides in at speed
        expectNear(physics().gravity(), {0.0f, 10.0f, direction ? -5.0f : 5.0f});
        EXPECT_LT(glm::length(glm::vec2(bike().rigidbody->velocity().x, bike().rigidbody->velocity().z)), 3.0f);
        steps(kLiftSteps);
        expectNear(physics().gravity(), kNormal);
        engine::destroy(*made);
        placeBike(kAway);
    }
}

TEST_F(NoGravityTest, EnteringAgainHereOrElsewhereBeforeTheLiftEndsStillLeavesNormalGravity) {
    const glm::vec3 first{0.0f, 0.5f, 20.0f}, second{10.0f, 0.5f, 20.0f};
    lift(first);
    lift(second, false);
    enter(first);
    steps(5);
    enter(first); // again, while its own lift holds
    steps(5);
    enter(second); // and into the other zone, while the first holds
    expectNear(physics().gravity(), {0.0f, 10.0f, 5.0f});
    steps(kLiftSteps - 8); // the first zone's wait is over; the second's is not
    EXPECT_GT(physics().gravity().y, 0.0f);
    steps(kLiftSteps);
    expectNear(physics().gravity(), kNormal);
    steps(kLiftSteps);
    expectNear(physics().gravity(), kNormal);
}

TEST_F(NoGravityTest, OtherBodiesLiftNothingAndAZoneThatGoesMidLiftGivesGravityBack) {
    lift({0.0f, 1.0f, 20.0f});
    engine::GameObject& box = block({0.0f, 1.0f, 20.0f}, glm::vec3(0.5f), "Crate");
    box.addComponent<engine::Rigidbody>();
    steps(10);
    expectNear(physics().gravity(), kNormal);

    NoGravity& going = lift({10.0f, 1.0f, 20.0f});
    enter({10.0f, 0.5f, 20.0f});
    EXPECT_GT(physics().gravity().y, 0.0f);
    engine::destroy(going.gameObject()); // its course won or restarted under the bike
    steps(1);
    expectNear(physics().gravity(), kNormal);
}
