// The edge of the world: the land is an island in a sea with no bed, and a bike that rides off the
// land, off a quay or off the test track sinks out of the world and is put back at rest at the
// nearest spawn point, facing along it.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/world/ComponentsLoader.h"
#include "game/world/WorldLayout.h"
#include "support/RideFixture.h"

#include <limits>

namespace {

constexpr float kJump = 50.0f; // metres between two frames: the bike was put somewhere else

struct Way {
    const char* name;
    glm::vec4 spawn; // x, y, z and the yaw that rides straight out
};

glm::vec3 facing(float yaw) { return {std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))}; }

} // namespace

class WorldEdge : public RideFixture {
protected:
    struct Fall {
        bool putBack = false;
        glm::vec3 last{0.0f}; // the last place before it was put back
        float lowest = std::numeric_limits<float>::max();
    };

    // Rides flat out from where the bike stands until it is put somewhere else (or 20 s pass).
    Fall rideOut() {
        Fall fall;
        fall.last = bike().transform().position();
        press("W");
        ride(20.0f, [&] {
            const glm::vec3 now = bike().transform().position();
            if (glm::distance(now, fall.last) > kJump) return fall.putBack = true;
            fall.lowest = std::min(fall.lowest, now.y);
            fall.last = now;
            return false;
        });
        return fall;
    }

    // The bike stands still at `point`, facing along it.
    void expectAt(const SpawnPoint& point) {
        EXPECT_NEAR(glm::distance(bike().transform().position(), point.position), 0.0f, 0.1f);
        EXPECT_GT(glm::dot(bike().transform().forward(), facing(point.yaw)), 0.99f);
        EXPECT_LT(glm::length(body().velocity()), 1.0f);
    }
};

TEST_F(WorldEdge, EveryWayOffTheLandSinksIntoTheSeaAndComesBackAtTheNearestSpawnPoint) {
    const WorldLayout layout = WorldLayout::load();
    const Way ways[] = {
        {"the north coast", {-300.0f, 0.5f, 1370.0f, 0.0f}},
        {"the west coast", {-1370.0f, 0.5f, 300.0f, 270.0f}},
        {"the south coast", {200.0f, 0.5f, -770.0f, 180.0f}},
        {"the east coast north of the port", {850.0f, 0.5f, 1000.0f, 90.0f}},
        {"a pier's end", {1000.0f, 0.5f, 0.0f, 90.0f}},
        {"a pier's side", {1000.0f, 0.5f, 20.0f, 0.0f}},
        {"the quay beside the piers", {860.0f, 0.5f, 262.0f, 90.0f}},
    };
    SceneLoadingmanager::Instance()._playMode = SceneLoadingmanager::PlayMode::freeMode;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        services->developer().spawn = way.spawn;
        load("Freeroam");
        services->developer().spawn.reset(); // a world reloaded for the water starts the bike where it says
        const Fall fall = rideOut();
        ASSERT_TRUE(fall.putBack) << "still out at " << fall.last.x << ", " << fall.last.y << ", " << fall.last.z;
        EXPECT_LT(fall.lowest, layout.sea.level) << "it went into the sea";
        const SpawnPoint* nearest = &layout.spawnPoints.front();
        for (const SpawnPoint& point : layout.spawnPoints)
            if (glm::distance(point.position, fall.last) < glm::distance(nearest->position, fall.last))
                nearest = &point;
        expectAt(*nearest);
    }
}

TEST_F(WorldEdge, TheSeaHasNoBedAnywhereRoundTheLand) {
    SceneLoadingmanager::Instance()._playMode = SceneLoadingmanager::PlayMode::freeMode;
    load("Freeroam");
    for (auto type : {ComponentsLoader::WorldComponentType::CITY, ComponentsLoader::WorldComponentType::OFFROAD,
                      ComponentsLoader::WorldComponentType::AIRPORT, ComponentsLoader::WorldComponentType::PORT})
        ComponentsLoader::Instance().LoadComponent(type, true);
    runFrames(1);
    const glm::vec2 seas[] = {
        {0.0f, 1450.0f},   {-1450.0f, 0.0f},   {0.0f, -850.0f},
        {1500.0f, 0.0f},   {2400.0f, 2000.0f}, {990.0f, 70.0f}, // the basin between two piers
        {855.0f, -400.0f},                                      // the bay off the beach
    };
    engine::PhysicsWorld& physics = activeScene().service<engine::PhysicsWorld>();
    for (const glm::vec2& at : seas) {
        const auto hit = physics.raycast({at.x, 50.0f, at.y}, {0.0f, -1.0f, 0.0f}, 500.0f);
        EXPECT_FALSE(hit) << at.x << ", " << at.y << ": " << hit->collider->gameObject().name() << " at "
                          << hit->point.y;
    }
}

TEST_F(WorldEdge, ABikeRiddenOffTheTestTrackComesBackAtItsStart) {
    startTrack(glm::vec4(0.0f, 0.5f, -90.0f, 180.0f));
    ASSERT_TRUE(rideOut().putBack);
    expectAt({{0.0f, 0.5f, 0.0f}, 0.0f});
}
