#pragma once
// One level of speed cameras: where they stand and the speed tiers they pay.
#include "game/quests/QuestDataFamily.h"
#include "game/quests/QuestTask.h"
#include "game/quests/SpeedCameraRewardConfiguration.h"

struct SpeedCameraQuestData : QuestDataFamily<QuestType::SpeedCamera, QuestTask> {
    std::vector<SpeedCameraRewardConfiguration> rewards;
    float minimalSpeed = 75.0f;
    std::int32_t defaultReward = 1000;
};
