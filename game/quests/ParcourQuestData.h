#pragma once
// One level of parkour courses: its reward and its tasks, each with the course it plays.
#include "game/quests/QuestDataFamily.h"
#include "game/quests/QuestTask.h"
#include "game/quests/parkour/ParcourCourse.h"

struct ParcourTask : QuestTask {
    ParcourCourse task;
};

struct ParcourQuestData : QuestDataFamily<QuestType::Parcour, ParcourTask> {
    std::int32_t reward = 0;
    ParcourQuestData() { addTrickBonus = true; }
};
