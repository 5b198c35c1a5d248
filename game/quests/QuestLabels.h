#pragma once
// The names the player reads for the challenge types ("Time Trail", "Drift X", ...), and whether a
// type is played as a course run or settled on the spot.
#include "game/save/QuestType.h"

#include <string>

std::string QuestTypeLabel(QuestType type); // empty for a value that names no type
bool IsCourseType(QuestType type);          // TimeTrial, Parcour, StreetX, DriftX
