#pragma once
// The testers' switches of a run, from the command line: the testers' keys (--dev) and where the
// player is to start (--spawn).
#include <glm/glm.hpp>

#include <optional>

namespace engine {

struct DeveloperOptions {
    bool testersKeys = false;
    std::optional<glm::vec4> spawn; // x, y, z and a heading in degrees, 0 facing +Z
};

} // namespace engine
