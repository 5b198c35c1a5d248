#pragma once
// One level of time trials: its reward and its courses, each with the seconds it allows.
#include "game/quests/QuestDataFamily.h"
#include "game/quests/QuestTask.h"
#include "game/quests/TimeTrailCourse.h"

struct TimerTask : QuestTask {
    TimeTrailCourse task;
    float taskTime = 0.0f;
};

struct TimerQuestData : QuestDataFamily<QuestType::TimeTrial, TimerTask> {
    std::int32_t reward = 0;
    float timerAddBonus = 5.0f; // authored; nothing reads it
    TimerQuestData() { addTrickBonus = true; }
};
