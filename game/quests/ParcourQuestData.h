#pragma once
// One level of parkour courses: its reward and its tasks (the courses come with the parkour run).
#include "game/quests/QuestDataFamily.h"
#include "game/quests/QuestTask.h"

struct ParcourQuestData : QuestDataFamily<QuestType::Parcour, QuestTask> {
    std::int32_t reward = 0;
    ParcourQuestData() { addTrickBonus = true; }
};
