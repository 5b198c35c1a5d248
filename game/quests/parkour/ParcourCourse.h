#pragma once
// The course of a parkour task as authored: where the bike starts, its checkpoints, and the
// obstacles and moving platforms they stand over.
#include "game/quests/QuestPlace.h"
#include "game/quests/parkour/ParcourObstacle.h"

#include <vector>

struct ParcourCourse {
    QuestPlace beginWaypoint;
    std::vector<QuestPlace> checkpoints;
    std::vector<ParcourObstacle> obstacles;
};
