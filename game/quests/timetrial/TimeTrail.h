#pragma once
// A time-trial run: after the countdown the clock runs down from the task's time; the gates must
// be passed in order before it reaches zero. Entry 0 of the gates is the start and is not needed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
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
    engine::Handle<engine::Transform> playerTransform;
    bool runTimer = false;
    bool canBuy = false;
    std::int32_t questIndex = 0;
    std::int32_t currentWaypointIndex = 0;
    float currentTime = 0.0f;
    float taskTime = 0.0f;           // the seconds the task allows
    bool closed = false;             // the result is settled
    engine::Handle<GhostRace> ghost; // the best run so far, raced and replaced by a faster win

    void start() override;
    void update() override;

    void SetCurrentWaypoint(engine::Transform& position);
    void CloseEvent(bool winstate);
    void GetTimeForGold();
    engine::Routine RUNTimer();
    CourseStatus courseStatus() const override;

    // "00.00": two decimals, at least two whole digits; "0" once the clock is below zero.
    static std::string FormatClock(float seconds);

private:
    static QuestPlace PlaceOf(const engine::Transform& point);
    void ShowCounter();
    void ShareCheckpoints();
};
