#pragma once
// Scene-wide helpers in the words the game code uses: they act on the running engine's scenes.
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <string>
#include <vector>

namespace engine {

template <class T> T* findObjectOfType(bool includeInactive = false) {
    return Engine::current().scenes().findObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return Engine::current().scenes().findObjectsOfType<T>(includeInactive);
}
GameObject& createObject(std::string name, Transform* parent = nullptr);
void destroy(GameObject& object, float delay = 0.0f);
void destroy(Component& component);
void dontDestroyOnLoad(GameObject& object);

} // namespace engine
