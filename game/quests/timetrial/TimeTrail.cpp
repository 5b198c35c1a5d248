/*
 * Runs a time trial from countdown to result. start borrows the shared interface's texts and
 * panels and starts RUNTimer, which lets the clock go after the countdown; update then drains it
 * and closes the run as lost when it is below zero. Gates report through SetCurrentWaypoint, which
 * advances the index, swaps the visible gate and closes the run as won at the last one. CloseEvent
 * settles either result, and its closed flag stops later gates and the wrong-way check, which runs
 * on the physics step.
 */
#include "game/quests/timetrial/TimeTrail.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Tweener.h"
#include "game/core/GameManager.h"
#include "game/ghost/GhostRace.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/InRunHelp.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"
#include "game/ui/UI_GamePlayScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string TimeTrail::FormatClock(float seconds) {
    if (seconds < 0.0f) return "0";
    char text[32];
    // The width of 5 counts the point and both decimals: 7.5 gives "07.50", while 123.456 grows to
    // "123.46".
    std::snprintf(text, sizeof text, "%05.2f", static_cast<double>(seconds));
    return text;
}

void TimeTrail::start() {
    // Without a current bike playerTransform stays empty, and CheckTheCurrentWay then does
    // nothing.
    if (auto* manager = engine::findObjectOfType<GameManager>(); manager && manager->currentBike)
        playerTransform = manager->currentBike->transform();
    if (!currentWaypoint) currentWaypoint = beginWaypoint;
    currentTime = taskTime;
    UI_GamePlayScene& ui = UI_GamePlayScene::Instance();
    timerText = ui.timerText;
    currentWaypoints = ui.currentWaypoints;
    totalWaypoints = ui.totalWaypoints;
    hud = ui.challengeHud;
    if (hud) hud->setActive(true);
    button = ui.timeForGold;
    buyText = ui.timeBoughtText;
    wrongWayText = ui.timeTrialWrongWay;
    // Needs the offer, its message and the warning taken above, as it resets all three.
    ShowCourseInterface(true);
    if (timerText) timerText->setText(FormatClock(currentTime));
    startRoutine(RUNTimer());
    ShowCounter();
    ShareCheckpoints();
    ghost = GhostRace::Join(gameObject(), QuestType::TimeTrial, questIndex);
}

QuestPlace TimeTrail::PlaceOf(const engine::Transform& point) {
    const glm::vec3 forward = point.forward();
    // The heading is measured from +z towards +x: a forward of (0, 0, 1) gives 0 degrees and (1,
    // 0, 0) gives 90. Any pitch is dropped.
    return {point.position(), glm::degrees(std::atan2(forward.x, forward.z))};
}

void TimeTrail::ShareCheckpoints() {
    // The interface takes the bike back to the gate passed last, or on to the next for gold.
    UI_GamePlayScene& ui = UI_GamePlayScene::Instance();
    if (currentWaypoint) ui.respawnQuestPosition = PlaceOf(*currentWaypoint);
    // The index names the gate passed last, with 0 for the start, so the next gate is one further.
    // At the end of the list there is none, and the old place must be cleared.
    const std::size_t next = static_cast<std::size_t>(currentWaypointIndex) + 1;
    if (next < waypointList.size() && waypointList[next])
        ui.nextQuestWaypoint = PlaceOf(waypointList[next]->transform());
    else ui.nextQuestWaypoint.reset();
}

void TimeTrail::ShowCounter() {
    // The start is not counted: 4 entries show as 3. The size is unsigned, so an empty list would
    // wrap round without the test.
    if (totalWaypoints) totalWaypoints->setText(std::to_string(waypointList.empty() ? 0 : waypointList.size() - 1));
    if (currentWaypoints) currentWaypoints->setText(std::to_string(currentWaypointIndex));
}

engine::Routine TimeTrail::RUNTimer() {
    canBuy = false;
    startRoutine(UI_GamePlayScene::Instance().ChallangeTimer());
    co_await engine::WaitForSeconds(kFullCountdown);
    runTimer = true;
    canBuy = true;
}

void TimeTrail::update() {
    if (!runTimer) return;
    // The test comes before the step: a clock at 0.01 that loses 0.02 shows "0" in this frame and
    // the run is lost in the next. NaN fails every comparison, so it needs its own test or the run
    // would not end.
    if (currentTime < 0.0f || std::isnan(currentTime)) return CloseEvent(false);
    const float step = engine::Engine::current().time().deltaTime();
    currentTime -= step;
    if (timerText) timerText->setText(FormatClock(currentTime));
    if (ghost) ghost->Advance(step);
}

// The gate is not compared with the list; the order holds because just the next gate is active.
void TimeTrail::SetCurrentWaypoint(engine::Transform& position) {
    if (closed) return; // a lost course stays in the world: riding on through its gates wins nothing
    currentWaypoint = position;
    ++currentWaypointIndex;
    ShowCounter();
    if (ghost) ghost->Reached(currentWaypointIndex);
    // With 4 entries the run is won at index 3. This must come before the lines below, since it
    // guarantees that the index plus one is still in the list.
    if (currentWaypointIndex >= static_cast<std::int32_t>(waypointList.size()) - 1) return CloseEvent(true);
    if (auto& reached = waypointList[currentWaypointIndex]) reached->gameObject().setActive(false);
    if (auto& next = waypointList[currentWaypointIndex + 1]) next->gameObject().setActive(true);
    ShareCheckpoints();
}

void TimeTrail::CloseEvent(bool winstate) {
    runTimer = false;
    closed = true;
    canBuy = false; // a stopped clock takes no more seconds
    ShowCourseInterface(false);
    if (ghost) ghost->Finish(winstate);
    QuestsManager::Instance().SaveCompletedLvl(QuestType::TimeTrial, questIndex, winstate, 0);
    if (!winstate) return; // a lost course stays, its clock at zero, until it is restarted or left
    if (hud) hud->setActive(false);
    engine::destroy(gameObject());
}

void TimeTrail::GetTimeForGold() {
    // canBuy is tested first, so a press while the clock stands still costs no gold.
    if (!canBuy || !InRunHelp::Pay()) return;
    currentTime += timerBonus;
    startRoutine(ShowBuyNextWaypointText());
}

engine::Routine TimeTrail::ShowBuyNextWaypointText() {
    // The offer stays open meanwhile: every press buys again.
    if (button) Fade(*button, 0.0f, kBuyFade);
    if (buyText) Fade(*buyText, 1.0f, kBuyFade);
    // The first pair of fades takes this long, so the way back starts once they are done.
    co_await engine::WaitForSeconds(kBuyFade);
    if (button) Fade(*button, 1.0f, kBuyFade);
    if (buyText) Fade(*buyText, 0.0f, kBuyFade);
}

void TimeTrail::fixedUpdate() { CheckTheCurrentWay(); }

void TimeTrail::CheckTheCurrentWay() {
    const std::size_t next = static_cast<std::size_t>(currentWaypointIndex) + 1;
    if (closed || !playerTransform || next >= waypointList.size() || !waypointList[next]) return;
    const glm::vec3 ahead = waypointList[next]->transform().position() - playerTransform->position();
    const bool away = engine::math::angle(ahead, playerTransform->forward()) >= dotInterval;
    // The flag holds the opposite of away, so equal values mean a change. With the flag true for
    // the right way, a turn to 80 degrees makes away true: the flag drops and the warning fades
    // in. At 60 degrees it fades out again.
    if (wrongWayIsActive != away) return; // nothing changed since the last check
    wrongWayIsActive = !away;
    if (wrongWayText) Fade(*wrongWayText, away ? 1.0f : 0.0f, kWarningFade);
}

void TimeTrail::Fade(engine::FadingGroup& group, float alpha, float duration) {
    gameObject().scene().ensureService<engine::Tweener>().fade(group, alpha, duration);
}

void TimeTrail::ShowTimeOffer(bool state) {
    if (!button) return;
    // The offer's whole panel is switched, not just the button, and a settled run keeps it hidden
    // whatever the caller asks.
    if (engine::Transform* panel = button->transform().parent()) panel->gameObject().setActive(state && !closed);
}

void TimeTrail::ShowCourseInterface(bool state) {
    // The interface outlives the course, so a fade cut short in an earlier run may have left any
    // alpha behind.
    if (button) button->setAlpha(1.0f);
    ShowTimeOffer(state);
    if (buyText) buyText->setAlpha(0.0f);
    if (wrongWayText) {
        wrongWayText->setAlpha(0.0f);
        wrongWayText->gameObject().setActive(state);
    }
    wrongWayIsActive = false;
}

CourseStatus TimeTrail::courseStatus() const {
    CourseStatus status;
    status.type = QuestType::TimeTrial;
    status.questIndex = questIndex;
    status.reached = currentWaypointIndex;
    status.timeLeft = std::max(currentTime, 0.0f); // the clock's last step may pass zero
    status.running = runTimer;
    if (beginWaypoint) status.start = beginWaypoint->position();
    // Entry 0, the start, is reported along with the gates; empty handles are left out.
    for (const engine::Handle<TimeTrailWaypoint>& gate : waypointList)
        if (gate) status.checkpoints.push_back(CourseCheckpoint::Status(*gate, gate->completed));
    return status;
}
