#pragma once
// Where a tester asked the ridden bike to start (the --spawn option): position and heading, used
// when the world or the test track begins.
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <optional>

class DeveloperSpawn {
public:
    static void set(std::optional<glm::vec4> positionAndYaw) { spawn() = positionAndYaw; }
    static const std::optional<glm::vec4>& get() { return spawn(); }
    // Puts the bike there, facing the yaw (0 along +Z), when a spawn was asked for.
    static void apply(engine::Transform& bike);

private:
    static std::optional<glm::vec4>& spawn() {
        static std::optional<glm::vec4> value;
        return value;
    }
};
