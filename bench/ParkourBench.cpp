// The world frame in the city park with a parkour course running (its shuttling and spinning
// platforms moving, its checkpoints and interface live), next to the same frame in free ride: the
// bike stands at the course's start in both, so the course's own cost is what differs.
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/core/GameManager.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/QuestsManager.h"
#include "game/scenes/SceneBuildList.h"
#include "game/ui/UI_GamePlayScene.h"
#include "support/GameServices.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 240;      // past the countdown, so the bike rides in both
constexpr std::int32_t kParkCourse = 6; // the east park's: two shuttles, a spinner and beams

// Argument 0: free ride from the course's start; 1: the course running there.
void BM_ParkourFrame(benchmark::State& state) {
    TempFolder folder("motoroam-bench-parkour");
    std::unique_ptr<engine::ServiceRegistry> services = testsupport::gameServices(folder.path());
    engine::Engine engine;
    engine.scenes().setBuildList(SceneBuildList::create());
    engine.scenes().loadScene("Freeroam");
    engine.scenes().processPendingLoad();
    engine.frame(kFrame);

    QuestsManager& quests = QuestsManager::Instance();
    quests.currentParcourQuestData = &quests.parcourQuestData.back(); // it lists every course
    const ParcourTask& task = quests.currentParcourQuestData->tasks[kParkCourse];
    if (state.range(0) == 1) {
        UI_GamePlayScene::Instance()._type = QuestType::Parcour;
        quests.DisableQuestWaypoints();
        quests.RunParcourEvent(kParkCourse);
    } else {
        BikePlacement::Place(GameManager::Instance().currentBike->transform(), task.task.beginWaypoint);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrame);
    for (auto _ : state) engine.frame(kFrame);
}
BENCHMARK(BM_ParkourFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
