/*
 * Creates an object under the parent, poses it and runs the stored recipe on it, all between
 * beginBuild and endBuild of the parent's scene.
 */
#include "engine/core/Template.h"

#include "engine/core/Scene.h"

namespace engine {

Template::Template(std::string name, Recipe recipe, glm::vec3 position, glm::quat rotation)
    : name_(std::move(name)), recipe_(std::move(recipe)), position_(position), rotation_(rotation) {}

GameObject& Template::instantiate(Transform& parent) const { return instantiate(position_, rotation_, parent); }

GameObject& Template::instantiate(const glm::vec3& position, const glm::quat& rotation, Transform& parent) const {
    Scene& scene = parent.gameObject().scene();
    scene.beginBuild();
    GameObject& root = scene.createObject(name_, &parent);
    // Posed before the recipe runs, so the recipe can already rely on the root's world pose.
    root.transform().setPositionAndRotation(position, rotation);
    if (recipe_) recipe_(root);
    scene.endBuild();
    return root;
}

} // namespace engine
