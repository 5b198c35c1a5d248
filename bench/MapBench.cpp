// What the map's guidance costs: a route search over the real road network to the nearest of the
// real world's open challenges (the worst a frame can need: the rider has just left the route),
// and a frame of guiding and drawing the minimap's route and icons while the rider stays on it.
// The goal for both is under 0.2 ms.
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/core/GameManager.h"
#include "game/map/MinimapOverlay.h"
#include "game/map/RoadNetworkReader.h"
#include "game/map/RouteFinder.h"
#include "game/map/RouteGuide.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"
#include "game/scenes/SceneBuildList.h"
#include "game/world/WorldLayout.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct MapWorld {
    TempFolder folder{"motoroam-bench"};
    std::unique_ptr<engine::ServiceRegistry> services = testsupport::gameServices(folder.path());
    engine::Engine engine;
    MapWorld() {
        engine.scenes().setBuildList(SceneBuildList::create());
        engine.scenes().loadScene("Freeroam");
        engine.scenes().processPendingLoad();
        engine.frame(kFrame);
    }
    std::vector<glm::vec2> markers() const {
        std::vector<glm::vec2> goals;
        for (const auto& marker : QuestsManager::Instance().waypoints)
            goals.push_back({marker->transform().position().x, marker->transform().position().z});
        return goals;
    }
};

void BM_RouteSearchToTheNearestChallenge(benchmark::State& state) {
    MapWorld world;
    const std::vector<glm::vec2> goals = world.markers();
    const WorldLayout layout = WorldLayout::load();
    const RoadNetwork roads = RoadNetworkReader::read(layout);
    RouteFinder finder(roads);
    RouteFinder::Route route;
    std::size_t next = 0;
    for (auto _ : state) {
        // From every spawn point in turn: the city, the roads out, each region.
        const glm::vec3 from = layout.spawnPoints[next++ % layout.spawnPoints.size()].position;
        finder.nearest({from.x, from.z}, goals, route);
        benchmark::DoNotOptimize(route.length);
    }
    state.counters["nodes"] = static_cast<double>(roads.nodeCount());
    state.counters["goals"] = static_cast<double>(goals.size());
}
BENCHMARK(BM_RouteSearchToTheNearestChallenge)->Unit(benchmark::kMicrosecond);

void BM_GuidingAndTheMinimapOverlayAFrame(benchmark::State& state) {
    MapWorld world;
    RouteGuide& guide = *engine::findObjectOfType<RouteGuide>();
    MinimapOverlay& overlay = *engine::findObjectOfType<MinimapOverlay>();
    for (auto _ : state) {
        guide.update();
        overlay.lateUpdate();
        benchmark::DoNotOptimize(guide.ahead().data());
    }
    state.counters["searches"] = guide.searches();
}
BENCHMARK(BM_GuidingAndTheMinimapOverlayAFrame)->Unit(benchmark::kMicrosecond);

} // namespace
