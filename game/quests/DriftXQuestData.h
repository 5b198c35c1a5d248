#pragma once
// One level of drift runs: its reward and its tasks, each with a drift score target.
#include "game/quests/QuestDataFamily.h"
#include "game/quests/QuestTask.h"

struct DriftXTask : QuestTask {
    float maxPoints = 0.0f;
};

struct DriftXQuestData : QuestDataFamily<QuestType::DriftX, DriftXTask> {
    std::int32_t reward = 0;
};
