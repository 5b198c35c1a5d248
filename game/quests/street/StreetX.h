#pragma once
// A street run: after the countdown the clock runs down from the task's time while the rider
// collects point boxes; reaching the points target wins, the clock running out or the last paying
// box gone without the target loses. Extra seconds can be bought for gold.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/quests/ReportedCourse.h"
#include "game/quests/street/PointBox.h"

#include <cstdint>
#include <vector>

class GhostRace;

class StreetX : public engine::Component, public ReportedCourse {
public:
    static constexpr float kBuyFade = 1.0f; // the offer fades out, the message in, and back

    std::int32_t currentPointCount = 0;
    engine::Handle<engine::Slider> pointSlider;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Text> maxScoreText;
    engine::Handle<engine::Text> procentScoreText;
    engine::Handle<engine::FadingGroup> button;
    engine::Handle<engine::Text> buyText;
    bool canBuy = false;
    std::int32_t questIndex = 0;
    engine::Handle<engine::Transform> startPosition;
    float currentTime = 0.0f;
    std::int32_t targetPoints = 0;
    bool runTimer = false;
    std::int32_t pointBoxCount = 0;
    float timerBonus = 5.0f;

    float maxPoints = 0.0f; // the task's target and time
    float maxTime = 0.0f;
    std::vector<engine::Handle<PointBox>> pointBoxes; // the course's own boxes
    std::int32_t collectedBoxes = 0;
    bool closed = false;             // the result is settled
    engine::Handle<GhostRace> ghost; // the best run so far, raced and replaced by a faster win

    void start() override;
    void update() override;

    void AddPoints(std::int32_t pointCount);
    void CloseEvent();
    void GetTireForGold();
    engine::Routine RUNTimer();
    engine::Routine ShowBuyNextWaypointText();
    CourseStatus courseStatus() const override;

private:
    void ShowPoints();
};
