#pragma once
// The challenge picked in the garage, carried into the world across the scene load. A negative
// modeIndex means free ride, or nothing picked yet (a world entered straight from the command line):
// no challenge is offered when the world begins.
#include "game/save/QuestType.h"

#include <cstdint>

struct LevelGM {
    static inline std::int32_t currentLevel = 0;
    static inline QuestType questType = QuestType::TimeTrial;
    static inline std::int32_t modeIndex = -1; // the garage's level buttons and the markers set 1
    static inline std::int32_t maxLevel = 0;
};
