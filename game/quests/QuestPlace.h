#pragma once
// Where an authored challenge object stands: a point on the ground and the way it faces (yaw in
// degrees, 0 along +Z).
#include <glm/glm.hpp>

struct QuestPlace {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};
