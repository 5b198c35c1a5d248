#pragma once
// Matrices that put a part of the scenery in place: at a point, turned about the vertical by a
// yaw in degrees (0 faces +Z, 90 faces +X), optionally scaled.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace placement {

inline glm::mat4 at(const glm::vec3& position, float yaw = 0.0f, const glm::vec3& scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    if (yaw != 0.0f) m = glm::rotate(m, glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    return scale == glm::vec3(1.0f) ? m : glm::scale(m, scale);
}

// Yaw of a direction in the ground plane, in the same convention.
inline float yawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

} // namespace placement
