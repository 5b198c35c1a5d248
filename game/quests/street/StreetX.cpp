#include "game/quests/street/StreetX.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Tweener.h"
#include "game/ghost/GhostRace.h"
#include "game/quests/QuestsManager.h"
#include "game/quests/timetrial/TimeTrail.h"
#include "game/save/GoldHelp.h"
#include "game/ui/UI_GamePlayScene.h"

#include <algorithm>
#include <cmath>

void StreetX::start() {
    currentTime = maxTime;
    targetPoints = static_cast<std::int32_t>(maxPoints);
    if (maxScoreText) maxScoreText->setText(std::to_string(targetPoints));
    // Only paying boxes are counted: a course is over once none of them is left. A course counts
    // its own boxes, not those of one going away in this frame.
    for (const engine::Handle<PointBox>& box : pointBoxes)
        if (box && box->gameObject().activeInHierarchy() && box->pointCount > 0) ++pointBoxCount;
    if (pointSlider) {
        pointSlider->setWholeNumbers(true);
        pointSlider->setMinValue(0.0f);
        pointSlider->setMaxValue(static_cast<float>(targetPoints));
    }
    ShowPoints();
    if (procentScoreText) procentScoreText->setText("0");
    if (timerText) timerText->setText(TimeTrail::FormatClock(currentTime));
    if (buyText) buyText->setAlpha(0.0f);
    startRoutine(RUNTimer());
    ghost = GhostRace::Join(gameObject(), QuestType::StreetX, questIndex);
}

engine::Routine StreetX::RUNTimer() {
    canBuy = false;
    startRoutine(UI_GamePlayScene::Instance().ChallangeTimer());
    co_await engine::WaitForSeconds(UI_GamePlayScene::kCountdownLength);
    runTimer = true;
    canBuy = true;
}

void StreetX::update() {
    if (!runTimer) return;
    if (pointBoxCount <= 0 || currentPointCount >= targetPoints || currentTime < 0.0f || std::isnan(currentTime))
        return CloseEvent();
    const float step = engine::Engine::current().time().deltaTime();
    currentTime -= step;
    if (timerText) timerText->setText(TimeTrail::FormatClock(currentTime));
    if (ghost) ghost->Advance(step);
}

void StreetX::ShowPoints() {
    if (pointSlider) pointSlider->setValue(static_cast<float>(currentPointCount));
    if (scoreText) scoreText->setText(std::to_string(currentPointCount));
}

void StreetX::AddPoints(std::int32_t pointCount) {
    if (closed) return; // a lost course stays in the world: its boxes change nothing any more
    const std::int64_t sum = static_cast<std::int64_t>(currentPointCount) + pointCount;
    const std::int32_t before = currentPointCount;
    currentPointCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::max(targetPoints, 0)));
    // A target of 0 is reached at once; there is no share of it to show.
    const std::int32_t percent = targetPoints > 0 ? currentPointCount * 100 / targetPoints : 0;
    if (procentScoreText) procentScoreText->setText(std::to_string(percent));
    ShowPoints();
    if (ghost && currentPointCount > before) ghost->Reached(currentPointCount); // raced by the points total
    ++collectedBoxes;
    // Penalty boxes were never counted, so taking one must not use up a paying box's place.
    if (pointCount > 0 && pointBoxCount > 0) --pointBoxCount;
}

void StreetX::CloseEvent() {
    if (closed) return;
    closed = true;
    runTimer = false;
    canBuy = false; // seconds bought for a settled run would be gold for nothing
    const bool won = currentPointCount >= targetPoints;
    if (ghost) ghost->Finish(won);
    QuestsManager::Instance().SaveCompletedLvl(QuestType::StreetX, questIndex, won, 0);
    if (won) engine::destroy(gameObject()); // a lost course stays, its clock stopped, until restart or leave
}

void StreetX::GetTireForGold() {
    if (!canBuy || !SpendOneGold()) return;
    currentTime += timerBonus;
    startRoutine(ShowBuyNextWaypointText());
}

engine::Routine StreetX::ShowBuyNextWaypointText() {
    auto& tweener = gameObject().scene().ensureService<engine::Tweener>();
    if (button) tweener.fade(*button, 0.0f, kBuyFade);
    if (buyText) tweener.fade(*buyText, 1.0f, kBuyFade);
    co_await engine::WaitForSeconds(kBuyFade);
    if (button) tweener.fade(*button, 1.0f, kBuyFade);
    if (buyText) tweener.fade(*buyText, 0.0f, kBuyFade);
}

CourseStatus StreetX::courseStatus() const {
    std::vector<CourseStatus::Box> boxes;
    for (const engine::Handle<PointBox>& box : pointBoxes)
        if (box && !box->collected) boxes.push_back({box->transform().position(), box->pointCount});
    return {.type = QuestType::StreetX,
            .questIndex = questIndex,
            .start = startPosition ? std::optional(startPosition->position()) : std::nullopt,
            .checkpoints = {},
            .boxes = std::move(boxes),
            .reached = collectedBoxes,
            .timeLeft = std::max(currentTime, 0.0f), // the clock's last step may pass zero
            .score = static_cast<float>(currentPointCount),
            .target = static_cast<float>(targetPoints),
            .running = runTimer};
}
