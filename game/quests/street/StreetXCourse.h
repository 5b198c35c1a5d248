#pragma once
// The course of a street run as authored: where the bike starts and the point boxes on the streets
// around it, each with the points it gives (a negative number takes points away).
#include "game/quests/QuestPlace.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

struct StreetXCourse {
    struct Box {
        glm::vec3 position{0.0f}; // on the ground
        std::int32_t points = 0;
    };

    QuestPlace startPosition;
    std::vector<Box> boxes;
};
