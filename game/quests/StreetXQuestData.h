#pragma once
// One level of street runs: its reward and its tasks, each with a points target and a time limit.
#include "game/quests/QuestDataFamily.h"
#include "game/quests/QuestTask.h"
#include "game/quests/street/StreetXCourse.h"

struct StreetXTask : QuestTask {
    StreetXCourse task;
    float maxPoints = 0.0f;
    float maxTime = 0.0f;
};

struct StreetXQuestData : QuestDataFamily<QuestType::StreetX, StreetXTask> {
    std::int32_t reward = 0;
    float timerAddBonus = 5.0f; // authored; nothing reads it
};
