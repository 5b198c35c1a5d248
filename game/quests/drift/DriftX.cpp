/*
 * Plays one drift run from the countdown to the result. Each physics step moves the visible
 * checkpoint on, checks the heading and measures the angle between where the bike points and where
 * it moves; a slide is counted in steps and scored when it ends. Reaching a checkpoint comes in
 * through SetCurrentWaypoint, which after the last one reports to QuestsManager and destroys the
 * course. The current score, target and multiplier are shared between the scoring, the paid bonus
 * and the status report.
 */
#include "game/quests/drift/DriftX.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Tweener.h"
#include "game/core/GameManager.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/InRunHelp.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"
#include "game/riding/RidingConstants.h"
#include "game/ui/UI_GamePlayScene.h"

#include <algorithm>
#include <cmath>

namespace {

// The cast drops the fraction and does not round, so 14.99 is shown as 14.
std::string whole(float value) { return std::to_string(static_cast<std::int64_t>(value)); }

// Rounded to undo float error in the step length: a step of 0.02 s gives exactly 50.
float stepsPerSecond() { return std::round(1.0f / engine::Engine::current().time().fixedDeltaTime()); }

} // namespace

void DriftX::start() {
    if (auto* manager = engine::findObjectOfType<GameManager>(); manager && manager->currentBike) {
        playerTransform = manager->currentBike->transform();
        bikeRb = manager->currentBike->rigidbody;
    }
    currentWaypoint = beginWaypoint;
    if (currentCheckpoint) currentCheckpoint->setText("0");
    // Entry 0 is the start and not counted, so six entries show a total of 5. The empty case is
    // tested first because the size is unsigned and would wrap around.
    if (totalCheckpoint) totalCheckpoint->setText(std::to_string(waypointList.empty() ? 0 : waypointList.size() - 1));
    // The target is cut to a whole number to match the slider and the text: 250.7 becomes 250, and
    // that is also what the win is tested against.
    maxScore = std::trunc(maxPoints);
    if (maxScoreText) maxScoreText->setText(whole(maxScore));
    if (scoreSlider) {
        scoreSlider->setWholeNumbers(true);
        scoreSlider->setMaxValue(maxScore);
    }
    startRoutine(RUNTimer());
    ShareCheckpoints();
}

void DriftX::ShareCheckpoints() const {
    // The interface takes the bike back to the checkpoint reached last, or on to the next for gold.
    if (!currentWaypoint || !beginWaypoint || !HasNextWaypoint() || !waypointList[currentWaypointIndex + 1]) return;
    UI_GamePlayScene::Instance().ActualiseRespawnPoints(*currentWaypoint, *beginWaypoint,
                                                        waypointList[currentWaypointIndex + 1]->transform());
}

// The flag does two jobs: it opens the paid bonus and it makes courseStatus report the run as
// running.
engine::Routine DriftX::RUNTimer() {
    startRoutine(UI_GamePlayScene::Instance().ChallangeTimer());
    canBuy = false;
    co_await engine::WaitForSeconds(kFullCountdown);
    canBuy = true;
}

bool DriftX::HasNextWaypoint() const {
    // The cast to signed keeps an empty list correct, giving 0 < -1, which is false. With four
    // entries there is a next one up to index 2.
    return currentWaypointIndex < static_cast<std::int32_t>(waypointList.size()) - 1;
}

// With dynamicWaypointsShow off nothing here runs, neither the heading check nor the scoring.
void DriftX::fixedUpdate() {
    if (!dynamicWaypointsShow) return;
    if (HasNextWaypoint()) {
        if (auto& reached = waypointList[currentWaypointIndex]) reached->gameObject().setActive(false);
        if (auto& next = waypointList[currentWaypointIndex + 1]) next->gameObject().setActive(true);
    }
    CheckTheCurrentWay();
    CheckDriftToAdd();
}

void DriftX::CheckTheCurrentWay() {
    if (!HasNextWaypoint() || !playerTransform || !waypointList[currentWaypointIndex + 1]) return;
    const glm::vec3 bike = playerTransform->position();
    const glm::vec3 toNext = waypointList[currentWaypointIndex + 1]->transform().position() - bike;
    const float length = glm::length(toNext);
    const glm::vec3 direction = length > 0.0f ? toNext / length : glm::vec3(0.0f);
    // A zero direction gives 0 degrees: standing in the checkpoint is heading the right way.
    SetWrongWayState(engine::math::angle(direction, playerTransform->forward()) >= dotInterval);
}

// wrongWayIsActive holds the opposite of the warning: true while it is hidden. It starts out
// false, so the first step in the right direction fades the warning out, and later steps change
// nothing until the heading does.
void DriftX::SetWrongWayState(bool state) {
    if (state == !wrongWayIsActive) return; // already shown, or already hidden
    wrongWayIsActive = !state;
    if (wrongWayText) Fade(*wrongWayText, state ? 1.0f : 0.0f, kWarningFade);
}

// Both limits are exclusive, so by default a slide lasts while the angle is between 30 and 80
// degrees. Any other step ends it, including one past 80, and scores what was gathered. At 50
// steps a second, 75 steps give 75 * 10 * 1 / 50 = 15 points. The multiplier is the one in force
// when the slide ends and applies to its whole length.
void DriftX::CheckDriftToAdd() {
    if (!bikeRb || !playerTransform) return;
    const glm::vec3 velocity = bikeRb->velocity();
    // Below walking pace the bike stands: rocking on its wheels is no slide.
    const bool moving =
        glm::length(velocity) * RidingConstants::kSpeedPerMetrePerSecond >= RidingConstants::kStandstillSpeed;
    const float angle = moving ? engine::math::angle(playerTransform->forward(), velocity) : 0.0f;
    if (angle < kLongestDriftAngle && angle > minDriftValue) {
        ++driftSteps_;
        driftTimer = static_cast<float>(driftSteps_) / stepsPerSecond();
        return;
    }
    // From whole steps: a sum of step lengths falls short, and 1.5 s would score 14.99.
    const float score =
        static_cast<float>(driftSteps_) * kPointsPerSecond * static_cast<float>(multimpyBonus) / stepsPerSecond();
    // Exactly 10 points is not enough: at 50 steps a second, 50 steps score nothing and 51 score
    // 10.2. Riding straight gives 0 and also stops here.
    if (score > kLeastScoredDrift) startRoutine(AddDriftScore(score));
    driftTimer = 0.0f;
    driftSteps_ = 0;
}

engine::Routine DriftX::AddDriftScore(float score) {
    currentScore = std::max(0.0f, currentScore + score);
    // The target rises with the score once it is passed, so the slider and the percentage stay
    // full. The test for a win still holds: 240 + 15 against 250 makes both 255, and equal is
    // enough.
    if (currentScore > maxScore) {
        maxScore = currentScore;
        if (scoreSlider) scoreSlider->setMaxValue(std::trunc(currentScore));
    }
    ShowScore(score);
    if (!addPointsText) co_return;
    Fade(*addPointsText, 1.0f, kPopUpFade);
    co_await engine::WaitForSeconds(kPopUpShown);
    Fade(*addPointsText, 0.0f, kPopUpFade);
}

void DriftX::ShowScore(float added) {
    if (scoreSlider) scoreSlider->setValue(std::trunc(currentScore));
    if (currentScoreText) currentScoreText->setText(whole(currentScore));
    // The target is at least 1 as authored; a zero one would divide by nothing.
    const float percent = maxScore > 0.0f ? currentScore * 100.0f / maxScore : 100.0f;
    if (procentScoreText) procentScoreText->setText(whole(percent));
    if (addPointsText) addPointsText->setText(" + " + whole(added));
}

// Expects to be called once per checkpoint and in order, since it only counts up. The checkpoint
// must already be marked completed, or the last one would not end the run.
void DriftX::SetCurrentWaypoint(engine::Transform& position) {
    currentWaypoint = position;
    ++currentWaypointIndex;
    if (currentCheckpoint) currentCheckpoint->setText(std::to_string(currentWaypointIndex));
    if (!CheckForWin()) return ShareCheckpoints();
    // CheckForWin only tells that the course is finished; the score decides between win and loss.
    // The reward is 0 because SaveCompletedLvl takes a course's pay from the current set.
    QuestsManager::Instance().SaveCompletedLvl(QuestType::DriftX, questIndex, currentScore >= maxScore, 0);
    engine::destroy(gameObject());
}

// An empty list counts as finished, while a handle that no longer points to a checkpoint does not.
bool DriftX::CheckForWin() const {
    return std::ranges::all_of(waypointList, [](const engine::Handle<DriftXWaypoint>& checkpoint) {
        return checkpoint && checkpoint->completed;
    });
}

void DriftX::GetDriftDouble() {
    // The flag is tested first, so no payment is tried during the countdown.
    if (!canBuy || !InRunHelp::Pay()) return;
    multimpyBonus = kBoughtMultiplier;
    startRoutine(ShowBuyNextWaypointText());
}

// The multiplier lasts for both waits, 1 + 15 = 16 seconds, and falls back to 1 as the button
// returns. Hiding the button meanwhile keeps the offer from being taken twice at once.
engine::Routine DriftX::ShowBuyNextWaypointText() {
    if (buyText) Fade(*buyText, 1.0f, kBuyMessageShown);
    if (buyButton) {
        Fade(*buyButton, 0.0f, kButtonHide);
        buyButton->gameObject().setActive(false);
    }
    co_await engine::WaitForSeconds(kBuyMessageShown);
    if (buyText) Fade(*buyText, 0.0f, kBuyMessageShown);
    co_await engine::WaitForSeconds(kMultiplierLasts);
    if (buyButton) {
        buyButton->gameObject().setActive(true);
        Fade(*buyButton, 1.0f, kBuyMessageShown);
    }
    multimpyBonus = 1;
}

void DriftX::Fade(engine::FadingGroup& group, float alpha, float duration) {
    gameObject().scene().ensureService<engine::Tweener>().fade(group, alpha, duration);
}

void DriftX::Fade(engine::Text& text, float alpha, float duration) {
    gameObject().scene().ensureService<engine::Tweener>().fade(text, alpha, duration);
}

CourseStatus DriftX::courseStatus() const {
    CourseStatus status;
    status.type = QuestType::DriftX;
    status.questIndex = questIndex;
    status.reached = currentWaypointIndex;
    status.score = currentScore;
    status.target = maxScore;
    status.running = canBuy; // from the end of the countdown
    if (beginWaypoint) status.start = beginWaypoint->position();
    for (const engine::Handle<DriftXWaypoint>& checkpoint : waypointList)
        if (checkpoint) status.checkpoints.push_back(CourseCheckpoint::Status(*checkpoint, checkpoint->completed));
    return status;
}
