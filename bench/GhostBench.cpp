// What racing a ghost costs a frame: the replay step alone (the rider's pose recorded, the kept
// run's pose found and the see-through bike moved there) on the world's first time trial with the
// longest ghost a file keeps, and the whole frame of that trial with and without a ghost, headless
// and drawn offscreen.
// The goal is under 0.2 ms a frame. Reading the kept run, once an attempt, is measured beside it.
#include "engine/input/Window.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/ghost/GhostFile.h"
#include "game/ghost/GhostRace.h"
#include "game/quests/QuestsManager.h"
#include "game/quests/timetrial/TimeTrail.h"
#include "game/scenes/SceneBuildList.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 3000;
constexpr int kQuality = 2;
constexpr glm::ivec2 kSize{1280, 720};

// Ten minutes at a walk along the trial's first street from a few metres past its start: the most
// a ghost keeps, and in sight of a rider who waits at the start.
GhostRun longestRun(const glm::vec3& start) {
    GhostRun run;
    for (std::size_t i = 0; i < GhostRun::kMaxSamples; ++i) {
        const float t = static_cast<float>(i) * GhostRun::kSampleInterval;
        run.samples.push_back(
            {start + glm::vec3(0.0f, 0.45f, 5.0f + t), glm::angleAxis(0.01f * t, glm::vec3(0, 1, 0))});
    }
    run.time = static_cast<float>(GhostRun::kMaxSamples - 1) * GhostRun::kSampleInterval;
    run.splits = {{1, 10.0f}, {2, 20.0f}};
    return run;
}

// The world's first time trial past its countdown, the rider waiting at the start, with or without
// a kept run.
struct GhostTrial {
    TempFolder folder{"motoroam-bench"};
    std::unique_ptr<engine::ServiceRegistry> services = testsupport::gameServices(folder.path());
    engine::Engine engine;

    explicit GhostTrial(bool ghost) {
        engine.scenes().setBuildList(SceneBuildList::create());
        engine.scenes().loadScene("Freeroam");
        engine.scenes().processPendingLoad();
        engine.frame(kFrame);
        QuestsManager& quests = QuestsManager::Instance();
        const TimerQuestData& level = *quests.currentTimerQuestData;
        if (ghost)
            GhostFile::Write(GhostRace::FileOf(folder.path(), QuestType::TimeTrial, 0),
                             longestRun(level.tasks[0].task.beginWaypoint.position));
        quests.RunTimerEvent(0);
        for (float waited = 0.0f; waited < TimeTrail::kFullCountdown + 0.5f; waited += kFrame) engine.frame(kFrame);
    }
    GhostRace& race() { return *engine::findObjectOfType<GhostRace>(); }
};

void BM_GhostReplayStep(benchmark::State& state) {
    GhostTrial trial(true);
    GhostRace& race = trial.race();
    for (auto _ : state) race.Advance(kFrame);
    state.counters["samples"] = static_cast<double>(race.best() ? race.best()->samples.size() : 0);
}
BENCHMARK(BM_GhostReplayStep)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_GhostTrialFrame(benchmark::State& state) {
    GhostTrial trial(state.range(0) != 0);
    for (auto _ : state) trial.engine.frame(kFrame);
    state.counters["ghost"] = trial.race().ghostBike() ? 1.0 : 0.0;
}
BENCHMARK(BM_GhostTrialFrame)->ArgName("ghost")->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The same frame drawn offscreen at the middle quality level: the see-through bike's draws too.
void BM_GhostTrialRenderedFrame(benchmark::State& state) {
    engine::Window window;
    engine::Window::Settings offscreen;
    offscreen.size = kSize;
    offscreen.offscreen = true;
    if (!window.open(offscreen)) return state.SkipWithError(window.error().c_str());
    GhostTrial trial(state.range(0) != 0);
    engine::Renderer renderer(window.gles());
    renderer.setQualityLevel(kQuality);
    for (auto _ : state) {
        trial.engine.frame(kFrame);
        renderer.render(kSize, engine::RenderSettings::of(trial.engine.scenes().activeScene()));
        renderer.finish();
    }
    state.counters["meshes_drawn"] = static_cast<double>(renderer.stats().instances);
}
BENCHMARK(BM_GhostTrialRenderedFrame)->ArgName("ghost")->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_GhostFileRead(benchmark::State& state) {
    TempFolder folder{"motoroam-bench"};
    const std::filesystem::path file = folder.path() / "ghost.json";
    GhostFile::Write(file, longestRun(glm::vec3(0.0f)));
    for (auto _ : state) benchmark::DoNotOptimize(GhostFile::Read(file));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_GhostFileRead)->Unit(benchmark::kMillisecond);

} // namespace
