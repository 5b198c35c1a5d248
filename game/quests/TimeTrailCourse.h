#pragma once
// The course of a time trial as authored: where the bike starts and the gates it must pass, in order.
#include "game/quests/QuestPlace.h"

#include <vector>

struct TimeTrailCourse {
    QuestPlace beginWaypoint;
    std::vector<QuestPlace> checkpoints;
};
