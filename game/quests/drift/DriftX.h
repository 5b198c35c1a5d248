#pragma once
// A drift run: checkpoints followed in order while sliding the bike sideways; every slide long
// enough scores, and the run is won when the last checkpoint is reached with the task's score.
// Entry 0 of the checkpoints is the start, which the bike stands in and counts as reached.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/quests/ReportedCourse.h"
#include "game/quests/drift/DriftXWaypoint.h"

#include <cstdint>
#include <vector>

class DriftX : public engine::Component, public ReportedCourse {
public:
    static constexpr float kFullCountdown = 3.5f;      // the interface's 3-2-1-GO, before the offer opens
    static constexpr float kLongestDriftAngle = 80.0f; // past this the bike is sliding, not drifting
    static constexpr float kPointsPerSecond = 10.0f;   // of drifting, before the multiplier
    static constexpr float kLeastScoredDrift = 10.0f;  // a drift must score more than this to count
    static constexpr std::int32_t kBoughtMultiplier = 3;
    static constexpr float kWarningFade = 1.0f;
    static constexpr float kPopUpFade = 0.5f;
    static constexpr float kPopUpShown = 0.6f;
    static constexpr float kBuyMessageShown = 1.0f;
    static constexpr float kButtonHide = 0.1f;
    static constexpr float kMultiplierLasts = 15.0f; // after the message, before the offer comes back

    engine::Handle<engine::Transform> beginWaypoint;
    std::vector<engine::Handle<DriftXWaypoint>> waypointList;
    engine::Handle<engine::Transform> currentWaypoint;
    bool dynamicWaypointsShow = false;
    std::int32_t questIndex = 0;
    float dotInterval = 70.0f;
    engine::Handle<engine::FadingGroup> wrongWayText;
    engine::Handle<engine::FadingGroup> buyButton;
    engine::Handle<engine::Text> buyText;
    engine::Handle<engine::Slider> scoreSlider;
    engine::Handle<engine::Text> currentScoreText;
    engine::Handle<engine::Text> maxScoreText;
    engine::Handle<engine::Text> procentScoreText;
    engine::Handle<engine::Text> currentCheckpoint;
    engine::Handle<engine::Text> totalCheckpoint;
    engine::Handle<engine::Text> addPointsText;
    engine::Handle<engine::Transform> playerTransform;
    bool wrongWayIsActive = false;
    std::int32_t currentWaypointIndex = 0;
    bool canBuy = false;
    std::int32_t multimpyBonus = 1;
    float minDriftValue = 30.0f;
    float currentScore = 0.0f;
    float maxScore = 0.0f;
    float driftTimer = 0.0f;
    engine::Handle<engine::Rigidbody> bikeRb;
    float maxPoints = 0.0f; // the task's score target, as authored

    void start() override;
    void fixedUpdate() override;

    void SetCurrentWaypoint(engine::Transform& position);
    bool CheckForWin() const;
    engine::Routine AddDriftScore(float score);
    engine::Routine RUNTimer();
    engine::Routine ShowBuyNextWaypointText();
    void GetDriftDouble();
    void SetWrongWayState(bool state);
    void CheckTheCurrentWay();
    void CheckDriftToAdd();
    CourseStatus courseStatus() const override;

private:
    bool HasNextWaypoint() const;
    void ShareCheckpoints() const;
    void ShowScore(float added);
    void Fade(engine::FadingGroup& group, float alpha, float duration);
    void Fade(engine::Text& text, float alpha, float duration);

    std::int32_t driftSteps_ = 0; // physics steps of the drift under way
};
