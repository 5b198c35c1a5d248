// The open world: building "Freeroam" from its content, and a frame of riding through the city.
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/scenes/SceneBuildList.h"
#include "support/GameServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct World {
    std::filesystem::path folder;
    std::unique_ptr<engine::ServiceRegistry> services;
    std::unique_ptr<engine::Engine> engine;

    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "motoroam-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        services = testsupport::gameServices(folder);
        engine = std::make_unique<engine::Engine>();
        engine->scenes().setBuildList(SceneBuildList::create());
    }
    ~World() {
        engine.reset();
        services.reset();
        std::filesystem::remove_all(folder);
    }
    void load() {
        engine->scenes().loadScene("Freeroam");
        engine->scenes().processPendingLoad();
    }
};

// Reading the content and making every region, road, gate, bike and the HUD.
void BM_BuildWorld(benchmark::State& state) {
    World world;
    for (auto _ : state) world.load();
}
BENCHMARK(BM_BuildWorld)->Unit(benchmark::kMillisecond)->Iterations(5);

// A headless frame with the bike riding down a city street.
void BM_WorldFrame(benchmark::State& state) {
    World world;
    world.load();
    world.engine->input().queueKey("W", true);
    for (int i = 0; i < 60; ++i) world.engine->frame(1.0f / 60.0f);
    for (auto _ : state) world.engine->frame(1.0f / 60.0f);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
