// Frames of a scene whose road traffic keeps 30 cars driving round a loop of lanes.
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/traffic/TrafficController.h"

#include <benchmark/benchmark.h>

namespace {

// The scene is built and warmed up before the timed loop, so only the frames are measured.
void BM_TrafficFrameOf30DrivingCars(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& ground = engine::createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    // One unit high and centred at -0.5, the box has its top at y = 0, the height of the lane
    // points.
    ground.addComponent<engine::BoxCollider>().setSize({1000.0f, 1.0f, 1000.0f});
    auto& traffic = engine::createObject("Traffic").addComponent<engine::TrafficController>();
    auto corner = [](float x, float z) { return glm::vec3(x, 0.0f, z); };
    // Both loops close by repeating their first corner. The second lies four units inside the
    // first and runs the opposite way round.
    traffic.lanes = {
        {{corner(-200, -80), corner(200, -80), corner(200, 80), corner(-200, 80), corner(-200, -80)}, 12.0f, {0}},
        {{corner(-196, -76), corner(-196, 76), corner(196, 76), corner(196, -76), corner(-196, -76)}, 12.0f, {1}},
    };
    engine::GameObject& player = engine::createObject("Player");
    player.transform().setPosition({0.0f, 0.5f, -78.0f}); // between the lanes of one side
    traffic.follow = player.transform();
    // Fills the road first, for at most 600 frames (ten simulated seconds). The cars counter below
    // shows how many were really there.
    for (int i = 0; i < 600 && traffic.activeCars() < traffic.targetCars; ++i) engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.counters["cars"] = traffic.activeCars();
}
BENCHMARK(BM_TrafficFrameOf30DrivingCars)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
