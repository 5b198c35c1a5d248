#pragma once
// A parkour run: checkpoints laid over obstacles and moving platforms, reached in any order, with
// no clock and no loss. The interface respawns the bike at the last one reached; one gold skips to
// the next; the moving props go back to where they began on a bike reset. The course shows its
// own counter and skip message, on a canvas that goes with it; the respawn and skip buttons are
// the ride interface's.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Text.h"
#include "game/quests/ReportedCourse.h"
#include "game/quests/parkour/ParcourWaypoint.h"
#include "game/quests/props/MovingObject.h"

#include <cstdint>
#include <vector>

class Parcour : public engine::Component, public ReportedCourse {
public:
    static constexpr float kFullCountdown = 3.5f; // the interface's 3-2-1-GO, skipping blocked meanwhile
    static constexpr float kBuyFade = 1.0f;       // each fade of the skip message, and its hold

    engine::Handle<engine::Transform> beginWaypoint;
    std::vector<engine::Handle<ParcourWaypoint>> waypointList;
    std::int32_t currentWaypointIndex = 0;
    engine::Handle<engine::Transform> currentWaypoint; // the respawn point
    engine::Handle<engine::Transform> nextWaypoint;    // where a skip goes
    engine::Handle<engine::Text> currentWaypoints;
    engine::Handle<engine::Text> totalWaypoints;
    engine::Handle<engine::FadingGroup> button; // the ride interface's skip button
    engine::Handle<engine::FadingGroup> buyText;
    std::vector<engine::Handle<MovingObject>> moveObjects;
    engine::Handle<engine::GameObject> hud; // the course's canvas
    std::int32_t questIndex = 0;
    bool canBuy = false;

    void start() override;
    void onDestroy() override;

    void SetCurrentWaypoint(engine::Transform& position);
    bool CheckForWin() const;
    void GetWaypointForGold();
    void ResetAllMovingObjects();
    engine::Routine RUNTimer();
    engine::Routine ShowBuyNextWaypointText();
    CourseStatus courseStatus() const override;

private:
    void ActualiseRespawnPoints() const;
    void FadeBuyMessage(float shown) const; // 1: the message in place of the button
};
