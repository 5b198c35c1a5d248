#pragma once
// A named recipe for making objects (a course, a marker, a bike, a traffic car) with the position
// and rotation its copies start at. Making a copy runs the recipe in the scene of the copy's parent.
#include "engine/core/GameObject.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

class Template {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe, glm::vec3 position = glm::vec3(0.0f),
             glm::quat rotation = glm::quat(1, 0, 0, 0));

    const std::string& name() const { return name_; }
    const glm::vec3& position() const { return position_; }
    const glm::quat& rotation() const { return rotation_; }
    bool valid() const { return static_cast<bool>(recipe_); }

    // A copy under `parent`, at the template's own pose or at a given world pose.
    GameObject& instantiate(Transform& parent) const;
    GameObject& instantiate(const glm::vec3& position, const glm::quat& rotation, Transform& parent) const;

private:
    std::string name_;
    Recipe recipe_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1, 0, 0, 0};
};

} // namespace engine
