#pragma once
// Makes the course of a time-trial task: its start, and a gate (two lit posts and a banner over the
// road) for each checkpoint. Only the next gate to reach stands in the world.
#include "engine/core/Scene.h"
#include "game/quests/TimerQuestData.h"

class TimeTrail;

class TimeTrailBuilder {
public:
    static constexpr float kGateWidth = 14.0f;
    static constexpr float kGateHeight = 6.0f;

    static TimeTrail& build(engine::Scene& scene, const TimerTask& task);
};
