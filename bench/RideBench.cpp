// A ridden bike on the test track among 500 static boxes and 30 moving kinematic cars.
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "game/scenes/SceneBuildList.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Moves its car by the same distance in every fixed step, so the speed does not depend on the
// frame length.
class Cruise : public engine::Component {
public:
    void fixedUpdate() override { transform().translate({0.0f, 0.0f, 0.25f}, true); } // 12.5 m/s
};

// The test track with its obstacles, already under way when the constructor returns. The order of
// the members matters: they are destroyed in reverse, so the engine goes before the services, and
// the services before their folder.
struct RideWorld {
    TempFolder folder{"motoroam-bench"};
    std::unique_ptr<engine::ServiceRegistry> services = testsupport::gameServices(folder.path());
    std::unique_ptr<engine::Engine> engine;

    RideWorld() {
        engine = std::make_unique<engine::Engine>();
        engine->scenes().setBuildList(SceneBuildList::create());
        engine->scenes().loadScene("TestTrack");
        engine->scenes().processPendingLoad();
        engine::Scene& scene = engine->scenes().activeScene();
        for (int i = 0; i < 500; ++i) {
            engine::GameObject& box = scene.createObject("Static" + std::to_string(i));
            // Boxes fill x = 30 to 174 and the cars below stand at x = -20, -24 and -28, which
            // leaves a wide strip around x = 0 free of both.
            box.transform().setPosition(
                {static_cast<float>(i % 25) * 6.0f + 30.0f, 1.0f, static_cast<float>(i / 25) * 20.0f});
            box.addComponent<engine::BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
        }
        for (int i = 0; i < 30; ++i) {
            engine::GameObject& car = scene.createObject("Car" + std::to_string(i));
            car.transform().setPosition(
                {-20.0f - static_cast<float>(i % 3) * 4.0f, 0.8f, static_cast<float>(i) * 15.0f});
            car.addComponent<engine::BoxCollider>().setSize({1.8f, 1.5f, 4.2f});
            car.addComponent<engine::Rigidbody>().setIsKinematic(true);
            car.addComponent<Cruise>();
        }
        engine->input().queueKey("W", true);
        // Two simulated seconds with the key held, so the timing starts with a bike that is
        // already riding.
        for (int i = 0; i < 120; ++i) engine->frame(1.0f / 60.0f);
    }
};

// Exactly one physics step per call: a frame of the fixed step.
void BM_RiddenBikeFixedStep(benchmark::State& state) {
    RideWorld world;
    for (auto _ : state) world.engine->frame(0.02f);
}
BENCHMARK(BM_RiddenBikeFixedStep)->Unit(benchmark::kMicrosecond);

void BM_HeadlessRideFrame(benchmark::State& state) {
    RideWorld world;
    // A frame of 1/60 s is shorter than the 0.02 s step, so some frames run no physics: six frames
    // make 0.1 s, or five steps. The result is an average over both kinds.
    for (auto _ : state) world.engine->frame(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessRideFrame)->Unit(benchmark::kMicrosecond);

} // namespace
