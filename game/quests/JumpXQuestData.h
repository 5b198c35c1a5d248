#pragma once
// One level of jumps: where the ramps' markers stand and the distance tiers they pay.
#include "game/quests/JumpXRewardConfiguration.h"
#include "game/quests/QuestDataFamily.h"
#include "game/quests/QuestTask.h"

struct JumpXQuestData : QuestDataFamily<QuestType::JumpX, QuestTask> {
    std::vector<JumpXRewardConfiguration> rewards;
    float minDistanceToReward = 75.0f;
    std::int32_t defaultReward = 1000;
};
