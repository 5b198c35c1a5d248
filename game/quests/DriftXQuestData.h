#pragma once
// One level of drift runs: its reward and its tasks, each with its course and a drift score target.
#include "game/quests/QuestDataFamily.h"
#include "game/quests/QuestTask.h"
#include "game/quests/TimeTrailCourse.h"

struct DriftXTask : QuestTask {
    TimeTrailCourse task; // laid out as a time trial is: a start and the checkpoints in order
    float maxPoints = 0.0f;
};

struct DriftXQuestData : QuestDataFamily<QuestType::DriftX, DriftXTask> {
    std::int32_t reward = 0;
};
