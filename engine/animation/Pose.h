#pragma once
// A figure held still: local rotations of its bones by name and, for the few bones that shift,
// local positions. Bones a pose leaves out stay as they rest.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>

namespace engine {

struct Pose {
    std::map<std::string, glm::quat, std::less<>> rotations;
    std::map<std::string, glm::vec3, std::less<>> positions;
};

} // namespace engine
