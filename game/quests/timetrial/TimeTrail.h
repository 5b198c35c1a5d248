#pragma once
// A time-trial run: after the countdown the clock runs down from the task's time; the gates must
// be passed in order before it reaches zero. Entry 0 of the gates is the start and is not needed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Text.h"
#include "game/quests/QuestPlace.h"
#include "game/quests/ReportedCourse.h"
#include "game/quests/timetrial/TimeTrailWaypoint.h"

#include <cstdint>
#include <vector>

class GhostRace;

class TimeTrail : public engine::Component, public ReportedCourse {
public:
    static constexpr float kFullCountdown = 3.5f; // the interface's 3-2-1-GO, before the clock runs

    engine::Handle<engine::Transform> beginWaypoint;
    std::vector<engine::Handle<TimeTrailWaypoint>> waypointList;
    engine::Handle<engine::Transform> currentWaypoint;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::Text> currentWaypoints;
    engine::Handle<engine::Text> totalWaypoints;
    engine::Handle<engine::GameObject> hud; // the interface's clock panel, shown from the start until a win
    float timerBonus = 2.0f;
    float dotInterval = 70.0f; // degrees between the bike's heading and the next gate that count as the wrong way
    engine::Handle<engine::FadingGroup> wrongWayText;
    engine::Handle<engine::FadingGroup> button; // the extra-time offer
    engine::Handle<engine::FadingGroup> buyText;
    bool wrongWayIsActive = false; // the drift course's flag: set while the bike heads the right way
    engine::Handle<engine::Transform> playerTransform;
    bool runTimer = false;
    bool canBuy = false;
    std::int32_t questIndex = 0;
    std::int32_t currentWaypointIndex = 0;
    float currentTime = 0.0f;
    float taskTime = 0.0f;           // the seconds the task allows
    bool closed = false;             // the result is settled
    engine::Handle<GhostRace> ghost; // the best run so far, raced and replaced by a faster win

    static constexpr float kBuyFade = 1.0f;     // the offer and its message trade places, each way
    static constexpr float kWarningFade = 1.0f; // the wrong-way warning coming and going

    void start() override;
    void update() override;
    void fixedUpdate() override; // the wrong-way check

    void SetCurrentWaypoint(engine::Transform& position);
    void CloseEvent(bool winstate);
    void GetTimeForGold();
    engine::Routine RUNTimer();
    engine::Routine ShowBuyNextWaypointText();
    void CheckTheCurrentWay();
    void ShowTimeOffer(bool state); // away while the game is paused, like the run's other helps
    CourseStatus courseStatus() const override;

    // "00.00": two decimals, at least two whole digits; "0" once the clock is below zero.
    static std::string FormatClock(float seconds);

private:
    static QuestPlace PlaceOf(const engine::Transform& point);
    void ShowCounter();
    void ShareCheckpoints();
    void ShowCourseInterface(bool state);
    void Fade(engine::FadingGroup& group, float alpha, float duration);
};
