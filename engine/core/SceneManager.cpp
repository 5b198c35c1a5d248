/*
 * Holds a persistent scene and an active one that each load replaces. loadScene only checks the
 * request and stores its index; processPendingLoad later destroys the old scene, builds the new
 * one and tells the listeners. Lookups search the persistent scene first and then the active one,
 * each in creation order.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager(Time& time)
    : time_(time), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, time)),
      active_(std::make_unique<Scene>("Untitled", -1, time)) {}

SceneManager::~SceneManager() {
    // The scene first: its objects may still look up survivors while they are destroyed.
    active_.reset();
    persistent_.reset();
}

void SceneManager::setBuildList(std::vector<SceneDefinition> scenes) { buildList_ = std::move(scenes); }

int SceneManager::buildIndexOf(std::string_view name) const {
    // With duplicate names the first entry wins.
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::loadScene(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    // A second request before the load runs replaces this one, so the last valid request wins.
    pendingLoad_ = index;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildList()) {
        Log::error("Scene at build position " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    pendingLoad_ = buildIndex;
    return true;
}

void SceneManager::processPendingLoad() {
    if (pendingLoad_ < 0) return;
    int index = pendingLoad_;
    // Cleared before building, so a loadScene call made by the builder or an awake is kept for the
    // next processPendingLoad.
    pendingLoad_ = -1;
    const SceneDefinition& definition = buildList_[static_cast<std::size_t>(index)];
    loading_ = definition.name;
    reportLoadProgress(0.0f);
    active_.reset(); // the old scene's objects are destroyed before the new ones are made
    active_ = std::make_unique<Scene>(definition.name, index, time_);
    time_.markLevelLoaded();
    // Holds back awake and onEnable until the builder has finished; endBuild delivers them, before
    // progress reaches 1 and the listeners run.
    active_->beginBuild();
    if (definition.build) definition.build(*active_);
    active_->endBuild();
    reportLoadProgress(1.0f);
    loading_.clear();
    for (auto& listener : loadListeners_) listener(*active_);
}

void SceneManager::reportLoadProgress(float progress) {
    // Reports count only while loading_ holds a name, so calls outside a load are ignored. A value
    // of 1.5 is passed on as 1.
    if (progressListener_ && !loading_.empty()) progressListener_(loading_, std::clamp(progress, 0.0f, 1.0f));
}

// The whole hierarchy moves, even when the call names a child; adopt does nothing if it is already
// persistent.
void SceneManager::dontDestroyOnLoad(GameObject& object) { persistent_->adopt(object.transform().root().gameObject()); }

GameObject* SceneManager::findWithTag(std::string_view tag) const {
    for (Scene* scene : loadedScenes())
        for (GameObject* object : scene->objects())
            if (visible(*object, false) && object->compareTag(tag)) return object;
    return nullptr;
}

std::vector<GameObject*> SceneManager::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (Scene* scene : loadedScenes())
        for (GameObject* object : scene->objects())
            if (visible(*object, false) && object->compareTag(tag)) found.push_back(object);
    return found;
}

GameObject* SceneManager::find(std::string_view name) const {
    for (Scene* scene : loadedScenes())
        for (GameObject* object : scene->objects())
            if (visible(*object, false) && object->name() == name) return object;
    return nullptr;
}

} // namespace engine
