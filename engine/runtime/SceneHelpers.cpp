/*
 * Passes creation and destruction on to the scene concerned; a new object joins its parent's
 * scene, or the active one without a parent.
 */
#include "engine/runtime/SceneHelpers.h"

#include "engine/core/Time.h"

namespace engine {

GameObject& createObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::current().scenes().activeScene();
    return scene.createObject(std::move(name), parent);
}

void destroy(GameObject& object, float delay) {
    // At scene time 10 a delay of 2 marks the object for 12.
    if (delay <= 0.0f) object.scene().markDestroy(object);
    else object.scene().markDestroyAt(object, object.scene().time().time() + delay);
}

void destroy(Component& component) { component.gameObject().scene().markDestroy(component); }

void dontDestroyOnLoad(GameObject& object) { Engine::current().scenes().dontDestroyOnLoad(object); }

} // namespace engine
