/*
 * Runs a parkour course from the countdown to the saved win. After start() the run advances when
 * SetCurrentWaypoint() is called, which counts the reach, moves the respawn point and tests for
 * the win. currentWaypoint, beginWaypoint and nextWaypoint are the shared state, passed to the
 * interface by ActualiseRespawnPoints() after they change.
 */
#include "game/quests/parkour/Parcour.h"

#include "engine/core/Scene.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Tweener.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/QuestsManager.h"
#include "game/ui/UI_GamePlayScene.h"

#include <algorithm>
#include <string>

// Reads waypointList, beginWaypoint and the counter texts, so these must be filled in before it
// runs.
void Parcour::start() {
    currentWaypointIndex = 0;
    if (!waypointList.empty() && waypointList.front()) nextWaypoint = waypointList.front()->transform();
    currentWaypoint = beginWaypoint;
    ActualiseRespawnPoints();
    startRoutine(RUNTimer());
    if (totalWaypoints) totalWaypoints->setText(std::to_string(static_cast<std::int32_t>(waypointList.size()) - 1));
    if (currentWaypoints) currentWaypoints->setText("0");
}

void Parcour::onDestroy() {
    // The canvas is not parented to the course, so it has to be destroyed here or it would stay
    // behind.
    if (hud) engine::destroy(*hud);
}

engine::Routine Parcour::RUNTimer() {
    startRoutine(UI_GamePlayScene::Instance().ChallangeTimer());
    canBuy = false;
    co_await engine::WaitForSeconds(kFullCountdown);
    canBuy = true;
}

// The checkpoint must already be marked completed, or reaching the last one would not count as a
// win.
void Parcour::SetCurrentWaypoint(engine::Transform& position) {
    ++currentWaypointIndex;
    if (currentWaypoints) currentWaypoints->setText(std::to_string(currentWaypointIndex));
    currentWaypoint = position;
    if (CheckForWin()) {
        QuestsManager::Instance().SaveCompletedLvl(QuestType::Parcour, questIndex, true, 0);
        engine::destroy(gameObject());
    }
    // The index has already been raised, so it points at the entry after those counted. With 4
    // checkpoints the first reach selects entry 1; the fourth makes the index 4 and nextWaypoint
    // keeps its value.
    if (currentWaypointIndex < static_cast<std::int32_t>(waypointList.size()))
        if (auto& next = waypointList[currentWaypointIndex]) nextWaypoint = next->transform();
    ActualiseRespawnPoints();
}

// Empty handles are passed over, so a checkpoint that no longer exists cannot hold up the win.
bool Parcour::CheckForWin() const {
    return std::none_of(
        waypointList.begin(), waypointList.end(),
        [](const engine::Handle<ParcourWaypoint>& checkpoint) { return checkpoint && !checkpoint->completed; });
}

void Parcour::GetWaypointForGold() {
    if (!canBuy) return;
    if (UI_GamePlayScene::Instance().GetNextCheckpointForGold()) startRoutine(ShowBuyNextWaypointText());
}

engine::Routine Parcour::ShowBuyNextWaypointText() {
    FadeBuyMessage(1.0f);
    // The wait equals the fade, so the message starts to go just as it is fully shown.
    co_await engine::WaitForSeconds(kBuyFade);
    FadeBuyMessage(0.0f);
}

void Parcour::FadeBuyMessage(float shown) const {
    engine::Tweener& tweens = gameObject().scene().ensureService<engine::Tweener>();
    if (button) tweens.fade(*button, 1.0f - shown, kBuyFade);
    if (buyText) tweens.fade(*buyText, shown, kBuyFade);
}

void Parcour::ResetAllMovingObjects() {
    for (const engine::Handle<MovingObject>& prop : moveObjects)
        if (prop) prop->Reset();
}

void Parcour::ActualiseRespawnPoints() const {
    // All three are dereferenced, so nothing is sent while one of them is empty.
    if (currentWaypoint && beginWaypoint && nextWaypoint)
        UI_GamePlayScene::Instance().ActualiseRespawnPoints(*currentWaypoint, *beginWaypoint, *nextWaypoint);
}

CourseStatus Parcour::courseStatus() const {
    CourseStatus status;
    status.type = QuestType::Parcour;
    status.questIndex = questIndex;
    status.reached = currentWaypointIndex;
    status.running = canBuy;
    if (beginWaypoint) status.start = beginWaypoint->position();
    for (const engine::Handle<ParcourWaypoint>& checkpoint : waypointList)
        if (checkpoint) status.checkpoints.push_back(CourseCheckpoint::Status(*checkpoint, checkpoint->completed));
    return status;
}
