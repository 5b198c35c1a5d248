// Road traffic in the real world, as the play modes and the challenges switch it.
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficController.h"
#include "game/core/SceneLoadingmanager.h"
#include "support/RideFixture.h"

class WorldTraffic : public RideFixture {
protected:
    // Comes in through the garage and LoadWorldScene, which is handed the mode, instead of setting
    // `_playMode` by hand as other world tests do.
    void enterWorld(SceneLoadingmanager::PlayMode mode) {
        load("MainGarage");
        SceneLoadingmanager::Instance().LoadWorldScene(mode);
        ride(kFrame);
    }
    int carsNearTheBike(float radius) {
        glm::vec3 bike = GameManager::Instance().currentBike->transform().position();
        int near = 0;
        // The comparison adds 1 for a car inside the radius and 0 otherwise. A radius of 1e6 m
        // takes in the whole world, so it counts every car found.
        for (engine::TrafficCar* car : engine::findObjectsOfType<engine::TrafficCar>())
            near += glm::distance(car->transform().position(), bike) < radius;
        return near;
    }
};

TEST_F(WorldTraffic, TrafficModeFillsTheRoadsAroundTheBike) {
    enterWorld(SceneLoadingmanager::PlayMode::trafficMode);
    ride(10.0f);
    EXPECT_GE(carsNearTheBike(220.0f), 20);
}

TEST_F(WorldTraffic, FreeRideHasNoTrafficEvenAfterAChallenge) {
    enterWorld(SceneLoadingmanager::PlayMode::freeMode);
    ride(10.0f);
    GameManager::Instance().EnableDisableTraffic(false);
    // Switching traffic back on, as the end of a challenge does, must not bring cars into a mode
    // that has none.
    GameManager::Instance().EnableDisableTraffic(true);
    ride(5.0f);
    EXPECT_EQ(carsNearTheBike(1e6f), 0);
}

TEST_F(WorldTraffic, SwitchingOffClearsTheRoadsAndSwitchingOnRefillsThemThroughThePool) {
    enterWorld(SceneLoadingmanager::PlayMode::trafficMode);
    ride(10.0f);
    ASSERT_GT(carsNearTheBike(1e6f), 0);
    GameManager::Instance().EnableDisableTraffic(false);
    // Read before another frame runs: the cars have to be gone at once, not fade out over the
    // ride.
    EXPECT_EQ(carsNearTheBike(1e6f), 0);
    ride(3.0f);
    EXPECT_EQ(carsNearTheBike(1e6f), 0); // the pool spawns nothing while off
    GameManager::Instance().EnableDisableTraffic(true);
    EXPECT_EQ(carsNearTheBike(1e6f), 0); // switched-off cars stay off
    ride(10.0f);
    EXPECT_GE(carsNearTheBike(220.0f), 20); // new ones come from the pool
}
