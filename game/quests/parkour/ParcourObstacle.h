#pragma once
// One authored piece of a parkour course: a block or a ramp standing on `at` (the middle of its
// foot), or a platform that shuttles, spins or turns what rests on it, or a zone of lifted gravity.
#include "engine/core/Color.h"
#include "game/quests/props/RotateObjects.h"

#include <glm/glm.hpp>

struct ParcourObstacle {
    enum class Kind { Block, Ramp, Shuttle, Spinner, Conveyor, NoGravity };

    Kind kind = Kind::Block;
    glm::vec3 at{0.0f};
    glm::vec3 size{1.0f};
    float yaw = 0.0f;
    engine::Color color = engine::Color::white();
    glm::vec3 to{0.0f}; // a shuttle's far end, where its foot goes
    float speed = 0.0f; // a shuttle's metres, a spinner's or conveyor's degrees, a second
    RotateObjects::Axis axis = RotateObjects::Axis::Y; // a spinner's
    float seconds = 0.0f;                              // how long a gravity zone lifts
    bool direction = true;                             // a gravity zone pushes toward -Z (true) or +Z
};
