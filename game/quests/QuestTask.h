#pragma once
// What every task of a level has: where its start marker stands, and whether it was won.
#include "game/quests/QuestPlace.h"

struct QuestTask {
    QuestPlace waypoint;
    bool completed = false; // refreshed from the saves whenever its set becomes current

    void SetCompletedValue(bool state) { completed = state; }
};
