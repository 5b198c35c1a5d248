#pragma once
// The scenes of the build list and the one that is loaded: loads by name or position at the end
// of the frame, keeps the objects marked to survive loads, and answers the scene-wide lookups.
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;

struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
};

class SceneManager {
public:
    explicit SceneManager(Time& time);
    ~SceneManager();

    void setBuildList(std::vector<SceneDefinition> scenes);
    int sceneCountInBuildList() const { return static_cast<int>(buildList_.size()); }
    int buildIndexOf(std::string_view name) const; // -1 when the list has no such scene

    // Replace the active scene at the end of this frame. Unknown scenes log and return false.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    bool hasPendingLoad() const { return pendingLoad_ >= 0; }
    // Runs a pending load now (the frame loop calls it at the end of every frame).
    void processPendingLoad();

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void dontDestroyOnLoad(GameObject& object);
    std::vector<Scene*> loadedScenes() const { return {persistent_.get(), active_.get()}; }

    // Called after every scene load.
    void addLoadListener(std::function<void(Scene&)> listener) { loadListeners_.push_back(std::move(listener)); }
    // Told how far a load has come, 0 to 1: at its start, whenever a builder reports a step, at its
    // end. The application draws its loading screen from it.
    using ProgressListener = std::function<void(const std::string& scene, float progress)>;
    void setProgressListener(ProgressListener listener) { progressListener_ = std::move(listener); }
    void reportLoadProgress(float progress);

    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (Scene* scene : loadedScenes())
            for (GameObject* object : scene->objects())
                if (visible(*object, includeInactive))
                    if (T* found = object->getComponent<T>()) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Scene* scene : loadedScenes())
            for (GameObject* object : scene->objects())
                if (visible(*object, includeInactive))
                    for (T* component : object->getComponents<T>()) found.push_back(component);
        return found;
    }
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const; // active objects only

private:
    static bool visible(const GameObject& object, bool includeInactive) {
        return !object.destroyPending() && (includeInactive || object.activeInHierarchy());
    }

    Time& time_;
    std::vector<SceneDefinition> buildList_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    int pendingLoad_ = -1;
    std::vector<std::function<void(Scene&)>> loadListeners_;
    ProgressListener progressListener_;
    std::string loading_;
};

} // namespace engine
