#pragma once
// A loaded scene: owns its objects (in creation order), their scheduler and its per-scene services,
// and runs the lifecycle callbacks of its components for the frame loop, on the clock it is given.
#include "engine/core/GameObject.h"
#include "engine/core/MissingService.h"
#include "engine/core/SceneService.h"
#include "engine/core/Scheduler.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Time;

class Scene {
public:
    Scene(std::string name, int buildIndex, const Time& time);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const Time& time() const { return time_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Every object, children included, in creation order (destroyed ones leave no gap).
    std::vector<GameObject*> objects() const;
    std::size_t objectCount() const;
    Scheduler& scheduler() { return scheduler_; }

    // Per-scene services. A scene has those it was given where it is built (addService), and
    // those that parts make on their first use because that is their nature (ensureService: the
    // physics world of a scene that adds a body). Asking for one a scene lacks (service) is a
    // fault and fails loudly; findService is for asking whether there is one.
    template <class S> S& addService() {
        if (findService<S>())
            throw std::logic_error("scene '" + name_ + "' already has " + MissingService::nameOf(typeid(S)));
        return install<S>();
    }
    template <class S> S& ensureService() {
        if (S* found = findService<S>()) return *found;
        return install<S>();
    }
    template <class S> S& service() const {
        if (S* found = findService<S>()) return *found;
        MissingService::raise("scene '" + name_ + "' has no " + MissingService::nameOf(typeid(S)));
    }
    template <class S> S* findService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // While building a scene or a template, awake and onEnable wait until the build is complete,
    // so components can find everything the build makes.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    // Frame loop phases.
    void runFixedUpdate(float dt);
    void runUpdate();
    void runAfterUpdate();
    void runLateUpdate();
    void runApplicationPause(bool paused);
    void destroyPending(double now);
    void destroyAll();

    // Lifecycle bookkeeping used by GameObject and Component.
    void requestAwake(Component& component);
    void markDestroy(GameObject& object);
    void markDestroy(Component& component);
    void markDestroyAt(GameObject& object, double at);
    void adopt(GameObject& object); // moves an object and its subtree into this scene
    static void deliverEnable(Component& component);
    static void deliverDisable(Component& component);

private:
    template <class S> S& install() {
        auto& slot = services_[std::type_index(typeid(S))];
        slot = std::make_unique<S>(*this);
        serviceOrder_.push_back(slot.get());
        return static_cast<S&>(*slot);
    }
    void flushAwake();
    void runPendingStarts();
    // The components whose callbacks are on and that have `callback`, in creation order; made
    // again after any change.
    const std::vector<Component*>& runningComponents(Component::FrameCallback callback);
    bool receivesCallbacks(const Component& component) const;
    template <class Fn> void forEachRunning(Component::FrameCallback callback, Fn&& call);
    template <class Fn> void forEachService(Fn&& call);
    void destroyObject(GameObject& object);
    std::unique_ptr<GameObject> release(GameObject& object);

    std::string name_;
    int buildIndex_;
    const Time& time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<Handle<Component>> pendingStart_;
    std::array<std::vector<Component*>, 3> running_; // fixed update, update, late update
    bool runningDirty_ = false;
    std::vector<std::pair<Handle<GameObject>, double>> delayedDestroy_;
    bool hasPendingDestroy_ = false;
    int buildDepth_ = 0;
    Scheduler scheduler_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<SceneService*> serviceOrder_;
};

} // namespace engine
