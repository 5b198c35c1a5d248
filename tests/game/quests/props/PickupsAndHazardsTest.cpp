// Gold coins and exploding crates on the test track, met by the real bike and a real traffic car in
// a real Bullet world: who is paid and how often, where a blast pushes from, and what it leaves.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficController.h"
#include "game/quests/props/ExplosionBox.h"
#include "game/quests/props/ExplotionParticle.h"
#include "game/quests/props/GetGold.h"
#include "game/quests/props/PickupsAndHazardsBuilder.h"
#include "game/quests/props/TestScript.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UI_GamePlayScene.h"
#include "support/RideFixture.h"

#include <algorithm>

namespace {

// Shared by both crate tests, so the wait for an effect to go is taken from kBlast.life and
// follows any change made here.
constexpr PickupsAndHazardsBuilder::Blast kBlast{400000.0f, 6.0f, 3.0f, 5.0f};

} // namespace

// Puts props at known places on the test track and reads results from the save and from object
// handles. Props here destroy themselves, so tests that outlast one keep an engine::Handle, which
// turns false when its object goes.
class PickupsAndHazards : public RideFixture {
protected:
    // Each call makes a new parent, so props never share one; moving it separates a prop's local
    // place from its world place.
    engine::Transform& holder(const glm::vec3& at = glm::vec3(0.0f)) {
        engine::Transform& made = activeScene().createObject("Props").transform();
        made.setPosition(at);
        return made;
    }
    GetGold& coin(const glm::vec3& at) { return PickupsAndHazardsBuilder::goldPickup(activeScene(), holder(), at, 0); }
    // Reads the save anew on each call, so a payment made since the last call shows.
    static std::int32_t gold() { return SaveSystem::CreateOrGetSaves().currency_gold; }
    // The bike at rest there, facing +Z, seen by the physics world.
    void putBike(const glm::vec3& at) {
        // Both velocities are cleared along with the pose; otherwise speed left from riding would
        // carry the bike off the spot during the short ride below.
        body().setPosition(at);
        body().setRotation(glm::quat(1, 0, 0, 0));
        body().setVelocity(glm::vec3(0.0f));
        body().setAngularVelocity(glm::vec3(0.0f));
        // These few frames let the physics world notice what the bike now overlaps or has left, so
        // two calls in a row make an exit and then an entry.
        ride(0.05f);
    }
    // A destroyed part counts as not shown, because the handle is tested before it is followed.
    bool shown(const engine::Handle<engine::GameObject>& part) { return part && part->activeSelf(); }
};

TEST_F(PickupsAndHazards, ATrafficCarDrivingThroughACoinIsPaidNothingAndLeavesItThere) {
    startTrack();
    engine::Handle<GetGold> pickup = coin({60.0f, 0.0f, 60.0f});
    auto& traffic = activeScene().createObject("Traffic").addComponent<engine::TrafficController>();
    traffic.pooling = false;
    // The lane runs along x = 60 from z = 0, so the coin at z = 60 lies on it and a distance above
    // 100 m is well past the coin.
    traffic.lanes = {{{{60.0f, 0.0f, 0.0f}, {60.0f, 0.0f, 400.0f}}, 15.0f, {}}};
    engine::TrafficCar* car = traffic.spawn(0, 20.0f);
    ASSERT_NE(car, nullptr);
    ride(6.0f);
    EXPECT_GT(car->distance(), 100.0f) << "the car drove through the coin";
    EXPECT_EQ(gold(), 0);
    ASSERT_TRUE(pickup);
    EXPECT_FALSE(pickup->collected());
    EXPECT_TRUE(shown(pickup->coin));
}

TEST_F(PickupsAndHazards, TheRiddenBikeIsPaidOnceAndNotAgainWhileTheCoinGoes) {
    startTrack();
    engine::Handle<GetGold> pickup = coin({0.0f, 0.0f, 20.0f});
    press("W");
    // The ride stops once the condition holds; six seconds is only the upper limit.
    ride(6.0f, [&] { return pickup->collected(); });
    release("W");
    ASSERT_TRUE(pickup->collected());
    EXPECT_EQ(gold(), 1);
    EXPECT_FALSE(shown(pickup->coin));
    EXPECT_TRUE(shown(pickup->goldReward));
    UI_GamePlayScene& ui = UI_GamePlayScene::Instance();
    EXPECT_TRUE(ui.moneyBonus->gameObject().activeSelf());
    EXPECT_EQ(ui.moneyBonusText->text(), "+1");
    EXPECT_EQ(ui.moneyBonusIcon->sprite(), "coin");

    // Back out and in again within its last moments: still one gold.
    putBike({0.0f, 0.5f, 5.0f});
    putBike({0.0f, 0.5f, 20.0f});
    EXPECT_EQ(gold(), 1);
    // The two waits add up to 1.5 s, so with the margin this rides 1.6 s.
    ride(GetGold::kShownBeforeOff + GetGold::kLastWait + 0.1f);
    EXPECT_FALSE(pickup) << "the pickup is gone 1.5 s after it paid";
    EXPECT_EQ(gold(), 1);
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_dollars, 0);
}

TEST_F(PickupsAndHazards, ACrateUnderAMovedParentBlowsUpWhereItStandsPushingAwayAndUp) {
    startTrack();
    // Its local place, 40 m from where it stands, is where a blast around the wrong centre would go.
    engine::Transform& moved = holder({40.0f, 0.0f, 0.0f});
    // The place is given in world space: under a parent at x = 40, a world x of 40 is a local x of
    // 0.
    ExplosionBox& crate = PickupsAndHazardsBuilder::explosionBox(activeScene(), moved, {40.0f, 0.0f, 30.0f}, 0, kBlast);
    const glm::vec3 where = crate.transform().position();
    putBike({42.0f, 0.5f, 30.0f}); // beside it, to its +X side
    // Set off by hand, so the blast does not depend on the bike touching the crate.
    crate.RunExplotion();
    ride(0.1f);
    const glm::vec3 push = body().velocity();
    EXPECT_GT(push.x, 1.0f) << "pushed away from the crate";
    EXPECT_GT(push.y, 1.0f) << "and lifted";
    // The bike is 2 m off along X and level in Z, so the push should run mostly along X: with
    // push.x at 4, push.z must stay below 2.
    EXPECT_LT(std::fabs(push.z), 0.5f * push.x);
    auto* blast = engine::findObjectOfType<ExplotionParticle>();
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::distance(blast->transform().position(), where), 0.01f);
}

TEST_F(PickupsAndHazards, ACrateBlowsUpOnceWhenABikeRidesInAndGoesAfterItsEffect) {
    startTrack();
    engine::Handle<ExplosionBox> crate =
        PickupsAndHazardsBuilder::explosionBox(activeScene(), holder(), {0.0f, 0.0f, 25.0f}, 0, kBlast);
    press("W");
    ride(6.0f, [&] { return crate->exploded(); });
    ASSERT_TRUE(crate->exploded());
    float highest = 0.0f;
    // The condition returns false every time, so the full second is ridden and the lambda serves
    // to sample the peak upward speed.
    ride(1.0f, [&] {
        highest = std::max(highest, body().velocity().y);
        return false;
    });
    EXPECT_GT(highest, 1.0f) << "the bike was thrown up";
    EXPECT_EQ(engine::findObjectsOfType<ExplotionParticle>().size(), 1u);
    crate->RunExplotion();
    EXPECT_EQ(engine::findObjectsOfType<ExplotionParticle>().size(), 1u) << "a second blast";
    ride(ExplosionBox::kLifeAfterBlast);
    EXPECT_FALSE(crate);
    // The effect is timed apart from the crate, so it gets its own full life before the count must
    // reach zero.
    ride(kBlast.life);
    EXPECT_TRUE(engine::findObjectsOfType<ExplotionParticle>().empty());
}

TEST_F(PickupsAndHazards, ATestVolumeNamesTheBikeThatRidesIn) {
    startTrack();
    engine::GameObject& volume = activeScene().createObject("TestScript");
    volume.transform().setPosition({0.0f, 1.0f, 12.0f});
    auto& box = volume.addComponent<engine::BoxCollider>();
    box.setSize(glm::vec3(4.0f));
    // As a trigger the box reports the bike without stopping it; centred on z = 12, it spans z =
    // 10 to 14.
    box.setIsTrigger(true);
    volume.addComponent<TestScript>();
    press("W");
    const std::string line = "Obj Name: " + bike().gameObject().name();
    // The ride ends when the line first appears, so the count below covers that one entry.
    ride(5.0f, [&] { return std::find(logLines.begin(), logLines.end(), line) != logLines.end(); });
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), line), 1);
}
