/*
 * Runs the cycle of challenges from the saved levels to the markers and back. For each type it
 * picks the authored set that fits the saved level, copies the completed flags into it and places
 * a marker for each task still open. A course run is started by index into the current set, which
 * builds the course and moves the bike to its start. Results come back through SaveCompletedLvl,
 * which stores a win, pays it, advances the level and places the markers again. The current
 * pointers are shared by all these steps, so the sets must be picked before levels are advanced,
 * markers placed or runs started.
 */
#include "game/quests/QuestsManager.h"

#include "engine/runtime/SceneHelpers.h"
#include "game/core/LevelGM.h"
#include "game/quests/BikePlacement.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestLabels.h"
#include "game/quests/QuestMarkerBuilder.h"
#include "game/quests/drift/DriftX.h"
#include "game/quests/drift/DriftXBuilder.h"
#include "game/quests/parkour/Parcour.h"
#include "game/quests/parkour/ParcourBuilder.h"
#include "game/quests/street/StreetX.h"
#include "game/quests/street/StreetXBuilder.h"
#include "game/quests/timetrial/TimeTrail.h"
#include "game/quests/timetrial/TimeTrailBuilder.h"
#include "game/riding/BikeControl.h"
#include "game/save/Currency.h"
#include "game/save/SaveSystem.h"
#include "game/services/GetFreeCoinsEvent.h"
#include "game/ui/UI_GamePlayScene.h"

#include <algorithm>

namespace {

// The orders in which the types are gone through; each step's saves see what the previous stored.
constexpr QuestType kChoosingOrder[] = {QuestType::TimeTrial, QuestType::SpeedCamera, QuestType::JumpX,
                                        QuestType::DriftX,    QuestType::Parcour,     QuestType::StreetX};
constexpr QuestType kAdvancingOrder[] = {QuestType::DriftX,      QuestType::JumpX,   QuestType::Parcour,
                                         QuestType::SpeedCamera, QuestType::StreetX, QuestType::TimeTrial};

// A type with nothing saved counts as level 1.
std::int32_t savedLevel(QuestType type) {
    const std::optional<QuestSaves> saves = SaveSystem::GetQuestSavesByType(type);
    return saves ? saves->currentLvl : 1;
}

} // namespace

// The current pointer is passed by reference, so a visitor that takes `auto*&` can reassign it,
// while one that takes `auto*` only reads it. Visitors are compiled for all six data types, so
// they may use only members that all of them have, and they must return void. A value outside the
// enum calls nothing.
template <class Visit> void QuestsManager::withType(QuestType type, Visit&& visit) {
    switch (type) {
    case QuestType::TimeTrial: return visit(timerQuestData, currentTimerQuestData);
    case QuestType::Parcour: return visit(parcourQuestData, currentParcourQuestData);
    case QuestType::StreetX: return visit(streetXQuestData, currentStreetXQuestData);
    case QuestType::DriftX: return visit(driftXQuestData, currentDriftXQuestData);
    case QuestType::SpeedCamera: return visit(speedCameraQuestData, currentSpeedCameraQuestData);
    case QuestType::JumpX: return visit(jumpXQuestData, currentJumpXQuestData);
    }
}

// Replaces only the inherited arrays. The current pointers point into those arrays, so the sets
// have to be picked after this, never before.
void QuestsManager::setCatalogue(QuestCatalogue catalogue) {
    static_cast<QuestCatalogue&>(*this) = std::move(catalogue);
}

void QuestsManager::awake() {
    // A level already won when the world loads moves on before any marker is placed.
    GetCurrentDataSetByQuestTypeLvl();
    // Needs the completed flags that the first pick has just filled in. The second pick then
    // follows a level that moved on, so the markers belong to the new set.
    ResetTargetLvlvs();
    GetCurrentDataSetByQuestTypeLvl();
    CreateAwailableQuestWaypoints();
}

// Relies on awake having picked the current sets, because CareerTaskPosition reads them to turn
// the chosen level number into a position in the set.
void QuestsManager::start() {
    if (auto* bike = engine::findObjectOfType<BikeControl>()) playerTransform = bike->transform();
    if (LevelGM::questType != QuestType::SpeedCamera && LevelGM::questType != QuestType::JumpX)
        UI_GamePlayScene::Instance().EnableDisableQuestPanel(
            false, LevelGM::questType, CareerTaskPosition(LevelGM::questType, LevelGM::currentLevel));
}

void QuestsManager::GetCurrentDataSetByQuestTypeLvl() {
    for (QuestType type : kChoosingOrder)
        withType(type, [type](auto& levels, auto*& current) {
            // The first set that accepts the saved level wins, so the order of the authored levels
            // matters if several would. If none does, the pointer is left as it was: null after
            // loading, or the previous set after a win.
            for (auto& set : levels) {
                const std::optional<QuestSaves> saves = SaveSystem::GetQuestSavesByType(type);
                if (!set.IsAwailable(saves ? saves->currentLvl : 1)) continue;
                current = &set;
                if (saves) current->MarkTheCompletedLvls(*saves);
                return;
            }
        });
}

void QuestsManager::ResetTargetLvlvs() {
    // Only a current set of the saved level moves it on: past the last authored level the last set
    // stays current, and would otherwise push the level up again at every check.
    for (QuestType type : kAdvancingOrder)
        withType(type, [type](auto&, auto* current) {
            // IsLvlComplete looks at the set in memory, so its flags must have been refreshed from
            // the saves before this runs. A type is advanced at most once per call.
            if (current && current->targetLvl == savedLevel(type) && current->IsLvlComplete())
                SaveSystem::UpdateLvl(type);
        });
}

// The index handed on is the position among all tasks of the set, not among the open ones. With
// three tasks and the first one completed, the two markers get 1 and 2, which is what the Run
// methods and the saves expect.
template <class Data> void QuestsManager::placeMarkers(Data* current) {
    if (!current) return;
    engine::Scene& scene = gameObject().scene();
    for (std::size_t i = 0; i < current->tasks.size(); ++i) {
        if (current->tasks[i].completed) continue;
        Quest& quest = QuestMarkerBuilder::build(scene, Data::kType, current->tasks[i].waypoint);
        CompleteQuestData(quest.gameObject(), static_cast<std::int32_t>(i));
        waypoints.emplace_back(quest.gameObject());
    }
}

void QuestsManager::CreateAwailableQuestWaypoints() {
    // The offered spots, also those of regions streamed out; the ones hidden for a run are in the
    // list already, so they come back after it.
    for (GetFreeCoinsEvent* spot : engine::findObjectsOfType<GetFreeCoinsEvent>(true))
        if (spot->gameObject().activeSelf() &&
            std::find(waypointsFreeMoney.begin(), waypointsFreeMoney.end(), spot) == waypointsFreeMoney.end())
            waypointsFreeMoney.emplace_back(spot);
    // Clears the earlier markers first, so that calling this again replaces them instead of
    // doubling them. The free money spots are hidden here too and shown again at the end.
    DisableQuestWaypoints();
    // A level past the last authored one offers nothing of its type.
    for (QuestType type : kChoosingOrder)
        withType(type, [this, type](auto&, auto* current) {
            if (current && current->targetLvl == savedLevel(type)) placeMarkers(current);
        });
    for (const engine::Handle<GetFreeCoinsEvent>& spot : waypointsFreeMoney)
        if (spot) {
            spot->gameObject().setActive(true);
            spot->CheckForEnableDisable();
        }
}

// Markers are destroyed and forgotten, since they can be rebuilt from the current set. The spots
// are only switched off and stay listed, because the list is how CreateAwailableQuestWaypoints
// finds them again.
void QuestsManager::DisableQuestWaypoints() {
    for (const engine::Handle<engine::GameObject>& marker : waypoints)
        if (marker) engine::destroy(*marker);
    waypoints.clear();
    for (const engine::Handle<GetFreeCoinsEvent>& spot : waypointsFreeMoney)
        if (spot) spot->gameObject().setActive(false);
}

// Without a questParent the marker stays where it was created in the scene.
void QuestsManager::CompleteQuestData(engine::GameObject& quest, std::int32_t index) {
    if (questParent) quest.transform().setParent(questParent.get(), true);
    if (auto* marker = quest.getComponent<Quest>()) marker->questIndex = index;
}

// The index is a position in the current set's tasks, and the check covers both ends because it is
// signed. The running flag is raised before the check and is lowered by SaveCompletedLvl.
void QuestsManager::RunTimerEvent(std::int32_t questIndex) {
    isQuestRunning = true;
    if (!currentTimerQuestData || questIndex < 0 ||
        questIndex >= static_cast<std::int32_t>(currentTimerQuestData->tasks.size()))
        return; // no such course: the run has nothing to play
    TimeTrail& course = TimeTrailBuilder::build(gameObject().scene(), currentTimerQuestData->tasks[questIndex]);
    if (!playerTransform) return;
    course.questIndex = questIndex;
    const QuestPlace& start = currentTimerQuestData->tasks[questIndex].task.beginWaypoint;
    // The same start goes to the bike and to the interface, so both agree on where the run began.
    BikePlacement::Place(*playerTransform, start);
    UI_GamePlayScene::Instance().originalQuestPosition = start;
}

// Works as RunTimerEvent does, on the current parcour set.
void QuestsManager::RunParcourEvent(std::int32_t questIndex) {
    isQuestRunning = true;
    if (!currentParcourQuestData || questIndex < 0 ||
        questIndex >= static_cast<std::int32_t>(currentParcourQuestData->tasks.size()))
        return;
    const ParcourTask& task = currentParcourQuestData->tasks[questIndex];
    Parcour& course = ParcourBuilder::build(gameObject().scene(), task);
    if (!playerTransform) return;
    course.questIndex = questIndex;
    BikePlacement::Place(*playerTransform, task.task.beginWaypoint);
    UI_GamePlayScene::Instance().originalQuestPosition = task.task.beginWaypoint;
}

void QuestsManager::RunStreetEvent(std::int32_t questIndex) {
    isQuestRunning = true;
    if (!currentStreetXQuestData || questIndex < 0 ||
        questIndex >= static_cast<std::int32_t>(currentStreetXQuestData->tasks.size()))
        return; // no such course: the run has nothing to play
    const StreetXTask& task = currentStreetXQuestData->tasks[questIndex];
    StreetX& course = StreetXBuilder::build(gameObject().scene(), task);
    if (!playerTransform) return;
    course.questIndex = questIndex;
    // A street course names its start `startPosition`, where the other three use `beginWaypoint`.
    BikePlacement::Place(*playerTransform, task.task.startPosition);
    UI_GamePlayScene::Instance().originalQuestPosition = task.task.startPosition;
}

void QuestsManager::RunDriftEvent(std::int32_t questIndex) {
    isQuestRunning = true;
    if (!currentDriftXQuestData || questIndex < 0 ||
        questIndex >= static_cast<std::int32_t>(currentDriftXQuestData->tasks.size()))
        return; // no such course: the run has nothing to play
    // The course gets its index only after it is built; DriftX hands that index back to
    // SaveCompletedLvl when it ends, which decides the task that is stored.
    DriftX& course = DriftXBuilder::build(gameObject().scene(), currentDriftXQuestData->tasks[questIndex]);
    if (!playerTransform) return;
    course.questIndex = questIndex;
    const QuestPlace& start = currentDriftXQuestData->tasks[questIndex].task.beginWaypoint;
    BikePlacement::Place(*playerTransform, start);
    UI_GamePlayScene::Instance().originalQuestPosition = start;
}

// If the set's first own task is at 3, own task 1 is at position 4. With no current set the number
// comes back unchanged. The result is not checked against the size of the set.
std::int32_t QuestsManager::CareerTaskPosition(QuestType type, std::int32_t task) {
    std::int32_t first = 0;
    withType(type, [&first](auto&, auto* current) {
        if (current) first = current->firstOwnTask;
    });
    return first + task;
}

// Written out instead of going through withType, which is not const and would need a `reward`
// member in each data type; SpeedCameraQuestData has none.
std::int32_t QuestsManager::CourseReward(QuestType type) const {
    switch (type) {
    case QuestType::TimeTrial: return currentTimerQuestData ? currentTimerQuestData->reward : 0;
    case QuestType::Parcour: return currentParcourQuestData ? currentParcourQuestData->reward : 0;
    case QuestType::StreetX: return currentStreetXQuestData ? currentStreetXQuestData->reward : 0;
    case QuestType::DriftX: return currentDriftXQuestData ? currentDriftXQuestData->reward : 0;
    case QuestType::SpeedCamera:
    case QuestType::JumpX: break;
    }
    return 0;
}

// Settles a finished task. A loss only lowers the running flag and shows the lost panel: nothing
// is stored or paid. For course types the `reward` argument is ignored in favour of the current
// set's own.
void QuestsManager::SaveCompletedLvl(QuestType _type_, std::int32_t _questIndex_, bool isWinEvent,
                                     std::int32_t reward) {
    isQuestRunning = false;
    if (!isWinEvent) {
        UI_GamePlayScene::Instance().EnableDisableLostPanel(true);
        return;
    }
    SaveSystem::SaveCompleteQuest(_type_, _questIndex_);
    // Brings the flags in memory up to date with the task just stored, because ResetTargetLvlvs
    // below judges the level by them.
    withType(_type_, [_type_](auto&, auto* current) {
        if (const std::optional<QuestSaves> saves = SaveSystem::GetQuestSavesByType(_type_); current && saves)
            current->MarkTheCompletedLvls(*saves);
    });
    // Must be read before the sets are picked again. If this win finishes a level worth 500 and
    // the next pays 800, reading it later would pay 800.
    const std::int32_t cash = IsCourseType(_type_) ? CourseReward(_type_) : reward;
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.currency_dollars = SaturatingAdd(saves.currency_dollars, cash);
    SaveSystem::SaveData(saves);
    // The same order as in awake: advance, pick, then place, so a finished level gives way to the
    // next one's markers at once.
    ResetTargetLvlvs();
    GetCurrentDataSetByQuestTypeLvl();
    CreateAwailableQuestWaypoints();
    lastReward = cash;
    UI_GamePlayScene& ui = UI_GamePlayScene::Instance();
    ui.EnableDisableWinPanel(true, lastReward);
    // Adds to the amount already there instead of replacing it, unlike lastReward.
    ui.doubleRewardAd += static_cast<float>(lastReward);
}
