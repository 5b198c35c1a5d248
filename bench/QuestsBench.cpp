// What the challenges cost a frame: the world ridden with every start marker placed (their lit
// columns, labels and trigger volumes) and a time trial running (its gates, clock and checks),
// next to the same ride with neither; headless, and drawn offscreen. The goal is within 10 %.
#include "engine/input/Input.h"
#include "engine/input/Window.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/quests/QuestsManager.h"
#include "game/quests/timetrial/TimeTrail.h"
#include "game/scenes/SceneBuildList.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;
constexpr int kQuality = 2;
constexpr glm::ivec2 kSize{1280, 720};

// The world in free ride, the bike at the start of the first time trial with the throttle open;
// with `challenges` every marker stands and the trial runs past its countdown, without them there
// is neither.
struct ChallengeRide {
    TempFolder folder{"motoroam-bench"};
    std::unique_ptr<engine::ServiceRegistry> services = testsupport::gameServices(folder.path());
    engine::Engine engine;

    explicit ChallengeRide(bool challenges) {
        engine.scenes().setBuildList(SceneBuildList::create());
        engine.scenes().loadScene("Freeroam");
        engine.scenes().processPendingLoad();
        engine.frame(kFrame);
        QuestsManager& quests = QuestsManager::Instance();
        quests.RunTimerEvent(0); // places the bike at the course start in both rides
        if (!challenges) {
            quests.DisableQuestWaypoints();
            if (auto* course = engine::findObjectOfType<TimeTrail>()) engine::destroy(course->gameObject());
        }
        engine.input().queueKey("W", true);
        for (float waited = 0.0f; waited < TimeTrail::kFullCountdown + 0.5f; waited += kFrame) engine.frame(kFrame);
    }
};

void BM_ChallengeFrame(benchmark::State& state) {
    ChallengeRide ride(state.range(0) != 0);
    for (auto _ : state) ride.engine.frame(kFrame);
    state.counters["markers"] = static_cast<double>(QuestsManager::Instance().waypoints.size());
}
BENCHMARK(BM_ChallengeFrame)->ArgName("challenges")->Arg(0)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_ChallengeRenderedFrame(benchmark::State& state) {
    engine::Window window;
    engine::Window::Settings offscreen;
    offscreen.size = kSize;
    offscreen.offscreen = true;
    if (!window.open(offscreen)) return state.SkipWithError(window.error().c_str());
    ChallengeRide ride(state.range(0) != 0);
    engine::Renderer renderer(window.gles());
    renderer.setQualityLevel(kQuality);
    for (auto _ : state) {
        ride.engine.frame(kFrame);
        renderer.render(kSize, engine::RenderSettings::of(ride.engine.scenes().activeScene()));
        renderer.finish();
    }
    state.counters["meshes_drawn"] = static_cast<double>(renderer.stats().instances);
}
BENCHMARK(BM_ChallengeRenderedFrame)
    ->ArgName("challenges")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

} // namespace
