#pragma once
// A running course as the testers' report shows it: where it starts, its checkpoints and point
// boxes, how far the rider is, the clock and, for scored courses, the score against the target.
#include "game/save/QuestType.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct CourseStatus {
    struct Checkpoint {
        glm::vec3 position{0.0f};
        bool completed = false;
        bool active = false;
    };
    struct Box {
        glm::vec3 position{0.0f};
        std::int32_t points = 0;
    };

    QuestType type = QuestType::TimeTrial;
    std::int32_t questIndex = 0;
    std::optional<glm::vec3> start;
    std::vector<Checkpoint> checkpoints;
    std::vector<Box> boxes;
    std::int32_t reached = 0;
    std::optional<float> timeLeft; // courses without a clock have none
    std::optional<float> score;
    std::optional<float> target;
    bool running = false;
};
