// The world's manager where a scene gives it less than the world does: asked for in the garage,
// switching traffic on the test track, looking for spawn points that are not there.
#include "game/core/SceneLoadingmanager.h"
#include "game/garage/Selector.h"
#include "support/RideFixture.h"

class GameManagerLookups : public RideFixture {};

TEST_F(GameManagerLookups, InTheGarageInstanceMakesAnEmptyManagerThatLeavesTheGarageAlone) {
    load("MainGarage");
    runFrames(1);
    Selector& garage = *engine::findObjectOfType<Selector>();
    garage.ToggleNextCar(false); // the player is looking at another bike than the saved one
    const std::size_t shown = garage.bikeList.size();
    const std::int32_t looking = garage.index;
    const glm::vec3 standing = garage.CurrentBike().transform().position();

    GameManager& manager = GameManager::Instance();
    EXPECT_EQ(manager.gameObject().name(), "[SINGLETON GameManager]");
    EXPECT_FALSE(manager.bikeSelector);
    EXPECT_FALSE(manager.currentBike);
    EXPECT_FALSE(manager.bikeCamera);
    EXPECT_EQ(garage.bikeList.size(), shown);
    EXPECT_EQ(garage.index, looking);
    EXPECT_TRUE(garage.CurrentBike().activeSelf());
    EXPECT_EQ(garage.CurrentBike().transform().position(), standing);

    // Its operations find nothing to work on and do nothing.
    EXPECT_EQ(&manager.FindNearestSpawnpoint(), &manager.transform());
    manager.EnableDisableTraffic(false);
    manager.EnableDisableTraffic(true);
    manager.RespawnAtNearestSpawnpoint();
    runFrames(1);
    EXPECT_EQ(garage.CurrentBike().transform().position(), standing);

    // The water's reload asked from here starts the world at its standard spawn point.
    SceneLoadingmanager::Instance().LoadWorldScene();
    runFrames(15);
    ASSERT_EQ(activeScene().name(), "Freeroam");
    GameManager& world = GameManager::Instance();
    EXPECT_NE(&world, &manager);
    const glm::vec3 standard = world.standartSpawnPoint->transform().position();
    EXPECT_LT(glm::distance(world.currentBike->transform().position(), standard), 0.5f);
}

TEST_F(GameManagerLookups, OnTheTestTrackTrafficHasNothingToSwitch) {
    BikeControl& ridden = startTrack();
    ASSERT_EQ(SceneLoadingmanager::Instance()._playMode, SceneLoadingmanager::PlayMode::trafficMode);
    GameManager::Instance().EnableDisableTraffic(false); // a challenge starts here
    press("W");
    ride(1.0f);
    GameManager::Instance().EnableDisableTraffic(true); // and ends
    ride(0.5f);
    EXPECT_GT(ridden.speed, 10.0f) << "the ride goes on";
}

TEST_F(GameManagerLookups, WithoutSpawnPointsTheNearestIsTheStandardOneElseTheBikesOwnPlace) {
    startTrack(glm::vec4(30.0f, 0.5f, 50.0f, 0.0f));
    GameManager& manager = GameManager::Instance();
    engine::GameObject& gone = activeScene().createObject("gone");
    gone.transform().setPosition({30.0f, 0.5f, 50.0f}); // right by the bike
    manager.spawnpoints.insert(manager.spawnpoints.begin(), engine::Handle<engine::GameObject>(gone));
    engine::destroy(gone);
    runFrames(1);
    EXPECT_EQ(&manager.FindNearestSpawnpoint(), &manager.spawnpoints[1]->transform())
        << "a removed point is passed over";

    manager.spawnpoints.clear();
    EXPECT_EQ(&manager.FindNearestSpawnpoint(), &manager.standartSpawnPoint->transform());
    manager.standartSpawnPoint = {};
    EXPECT_EQ(&manager.FindNearestSpawnpoint(), &manager.currentBike->transform());
    manager.RespawnAtNearestSpawnpoint(); // stays where it is
    EXPECT_LT(glm::distance(bike().transform().position(), glm::vec3(30.0f, 0.5f, 50.0f)), 0.6f);
}
