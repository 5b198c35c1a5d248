#pragma once
// Solid, drawn pieces of ground and architecture: boxes and ramps with a collider, a tag for the
// surface under the wheels, and a colour.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <string>

class GroundBuilder {
public:
    // A box whose top face is at `center.y + size.y / 2`.
    static engine::GameObject& box(engine::Scene& scene, const std::string& name, glm::vec3 center, glm::vec3 size,
                                   const std::string& tag, engine::Color color, engine::Transform* parent = nullptr);
    // A wedge in a box of `size` centred at `center`, climbing toward +Z (turned by `yaw`).
    static engine::GameObject& ramp(engine::Scene& scene, const std::string& name, glm::vec3 center, glm::vec3 size,
                                    float yaw, const std::string& tag, engine::Color color,
                                    engine::Transform* parent = nullptr);
};
