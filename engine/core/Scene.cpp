/*
 * Owns the scene's objects and takes their components through awake, enable, start, the per-frame
 * callbacks, disable and destruction. Components due for awake or start wait in pendingAwake_ and
 * pendingStart_, which are drained in rounds because the callbacks can queue more. The per-frame
 * passes read cached lists that are rebuilt when runningDirty_ is set. Destruction has two steps:
 * markDestroy only sets flags, and destroyPending later tells the components and frees the
 * objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {
// When fn returns false, only the rest of that object's components are skipped; the walk goes on
// with the next object.
template <class Fn> void forEachLiveComponent(const std::vector<std::unique_ptr<GameObject>>& objects, Fn&& fn) {
    // Indexes, not iterators: callbacks may create objects and components.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // This pointer stays good if objects_ grows, because the vector moves the unique_ptrs and
        // not the objects. A slot is null after release() took its object.
        GameObject* object = objects[i].get();
        if (!object || object->destroyPending() || !object->activeInHierarchy()) continue;
        for (std::size_t j = 0; j < object->components().size(); ++j) {
            Component* component = object->components()[j].get();
            if (component->enabled() && fn(*component) == false) break;
        }
    }
}
} // namespace

Scene::Scene(std::string name, int buildIndex, const Time& time)
    : name_(std::move(name)), buildIndex_(buildIndex), time_(time), scheduler_(time) {}

Scene::~Scene() { destroyAll(); }

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().setParent(parent, false);
    return object;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> live;
    live.reserve(objects_.size());
    // Released slots stay null until destroyPending erases them, so they are filtered out here.
    for (const auto& object : objects_)
        if (object) live.push_back(object.get());
    return live;
}

std::size_t Scene::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

// Builds can nest: with a depth of 2 the first call only lowers it to 1, and the second reaches 0
// and delivers the held awakes. A call without a matching beginBuild does nothing.
void Scene::endBuild() {
    if (buildDepth_ > 0 && --buildDepth_ == 0) flushAwake();
}

void Scene::requestAwake(Component& component) {
    pendingAwake_.emplace_back(component);
    // Outside a build the component is awake before this returns, provided its object is active.
    if (buildDepth_ == 0) flushAwake();
}

void Scene::flushAwake() {
    // Awake may add components (and request more awakes): take the list in rounds.
    while (!pendingAwake_.empty()) {
        std::vector<Handle<Component>> batch;
        // Swapping leaves the member empty, so requests made by awake() go into another vector and
        // cannot disturb the loop over this batch.
        batch.swap(pendingAwake_);
        for (auto& handle : batch) {
            Component* component = handle.get();
            if (!component || component->destroyPending_ || component->awoken_) continue;
            // A component on an inactive object leaves the queue with awoken_ still false, so a
            // later requestAwake can still wake it.
            if (!component->gameObject().activeInHierarchy()) continue;
            // Set before the call, so a second handle to the same component, or a request made
            // inside awake(), does not wake it twice.
            component->awoken_ = true;
            component->awake();
            deliverEnable(*component);
        }
    }
}

void Scene::deliverEnable(Component& component) {
    if (component.callbacksEnabled_ || !component.awoken_ || component.destroyPending_) return;
    if (!component.enabled_ || !component.gameObject().activeInHierarchy()) return;
    // Set before onEnable so that a nested call returns at the first check.
    component.callbacksEnabled_ = true;
    // This method is static, so the lists to update are those of the scene that owns the component
    // now.
    Scene& scene = component.gameObject().scene();
    scene.runningDirty_ = true;
    // Switching off and on before the first start can queue a component twice; the started_ check
    // in runPendingStarts lets only one through.
    if (!component.started_) scene.pendingStart_.emplace_back(component);
    component.onEnable();
}

void Scene::deliverDisable(Component& component) {
    if (!component.callbacksEnabled_) return;
    // Cleared first, so a nested disable from onDisable returns at once. Routines and invokes are
    // cancelled after onDisable, which also catches those it has just started.
    component.callbacksEnabled_ = false;
    component.gameObject().scene().runningDirty_ = true;
    component.onDisable();
    component.stopAllRoutines();
    component.cancelInvokes();
}

// Checked before each call because the cached list can be out of date in mid-pass: an earlier
// callback may have disabled this component, marked it or its object for destruction, or moved the
// object to another scene.
bool Scene::receivesCallbacks(const Component& component) const {
    const GameObject& owner = component.gameObject();
    return component.callbacksEnabled_ && !component.destroyPending_ && !owner.destroyPending() &&
           &owner.scene() == this;
}

void Scene::runPendingStarts() {
    // Start may enable more components: take the list in rounds.
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& handle : batch) {
            Component* component = handle.get();
            // A component disabled before its turn is dropped here, but as started_ is still
            // false, deliverEnable queues it again the next time it is enabled.
            if (!component || component->started_ || !component->callbacksEnabled_ || component->destroyPending_ ||
                component->gameObject().destroyPending())
                continue;
            component->started_ = true;
            component->start();
        }
    }
}

const std::vector<Component*>& Scene::runningComponents(Component::FrameCallback callback) {
    if (runningDirty_) {
        for (auto& list : running_) list.clear();
        for (const auto& object : objects_) {
            if (!object) continue;
            for (const auto& component : object->components()) {
                if (!component->callbacksEnabled_) continue;
                // Bit i of frameCallbacks_ puts the component in running_[i], so a component with
                // several callbacks appears in several lists.
                for (std::size_t i = 0; i < running_.size(); ++i)
                    if (component->frameCallbacks_ & (1u << i)) running_[i].push_back(component.get());
            }
        }
        runningDirty_ = false;
    }
    // Turns a one-bit flag into its list index: a flag of value 4 has two trailing zero bits and
    // selects running_[2]. The flag must have exactly one bit set, within the first three.
    return running_[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(callback)))];
}

template <class Fn> void Scene::forEachRunning(Component::FrameCallback callback, Fn&& call) {
    // Callbacks only mark the list stale (nothing is freed before the frame ends), so it stays
    // whole through the pass; what they enable joins from the next pass.
    for (Component* component : runningComponents(callback))
        if (component->started_ && receivesCallbacks(*component)) call(*component);
}

template <class Fn> void Scene::forEachService(Fn&& call) {
    // Indexes, not iterators: what a service does may make the scene another one.
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) call(*serviceOrder_[i]);
}

void Scene::runFixedUpdate(float dt) {
    // Starts come first so that a component enabled since the last pass gets start() before its
    // first fixedUpdate().
    runPendingStarts();
    forEachRunning(Component::kFixedUpdate, [](Component& component) { component.fixedUpdate(); });
    forEachService([dt](SceneService& service) { service.fixedStep(dt); });
}

void Scene::runUpdate() {
    runPendingStarts();
    forEachRunning(Component::kUpdate, [](Component& component) { component.update(); });
}

void Scene::runAfterUpdate() {
    scheduler_.tick();
    forEachService([this](SceneService& service) { service.frameUpdate(time_.deltaTime()); });
}

void Scene::runLateUpdate() {
    // Pending starts are not run here, so a component enabled during update gets no lateUpdate
    // until a later fixed or normal update has started it.
    forEachRunning(Component::kLateUpdate, [](Component& component) { component.lateUpdate(); });
}

void Scene::runApplicationPause(bool paused) {
    forEachLiveComponent(objects_, [paused](Component& component) {
        // Neither started_ nor callbacksEnabled_ is required, so a component that is awake but not
        // yet started is told as well.
        if (component.awoken_ && !component.destroyPending_) component.onApplicationPause(paused);
        return true;
    });
}

void Scene::markDestroy(GameObject& object) {
    // An object already marked has had its children marked too, so the recursion can stop here.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    hasPendingDestroy_ = true;
    for (Transform* child : object.transform().children()) markDestroy(child->gameObject());
}

void Scene::markDestroy(Component& component) {
    component.destroyPending_ = true;
    hasPendingDestroy_ = true;
}

void Scene::markDestroyAt(GameObject& object, double at) {
    // Holding a handle lets destroyPending drop the entry if the object is gone before its time
    // comes.
    delayedDestroy_.push_back({Handle<GameObject>(object), at});
}

void Scene::destroyPending(double now) {
    for (auto& [handle, at] : delayedDestroy_)
        if (handle && reached(now, at)) markDestroy(*handle);
    std::erase_if(delayedDestroy_, [now](const auto& entry) { return !entry.first || reached(now, entry.second); });

    while (hasPendingDestroy_) {
        // Cleared before the scan, so anything that onDisable or onDestroy marks sets it again and
        // gets another round.
        hasPendingDestroy_ = false;
        // Roots of destroyed subtrees first; their children go with them.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject* object = objects_[i].get();
            if (!object) continue;
            Transform* parent = object->transform().parent();
            // A marked child of a marked parent is left alone, since destroyObject on the topmost
            // one takes the whole subtree. Objects that stay lose only their marked components.
            if (object->destroyPending_ && !(parent && parent->gameObject().destroyPending_)) destroyObject(*object);
            else if (!object->destroyPending_) object->removeDestroyedComponents();
        }
    }
    // Empty slots are erased only after the rounds, so the indexes used above do not shift.
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
}

void Scene::destroyObject(GameObject& object) {
    // Children are told first, then the object; nothing is freed until all were told.
    std::vector<GameObject*> subtree;
    // Working from a stack lists every parent before its descendants, and the reverse walk below
    // then tells descendants first. For A with children B and C the list is A, C, B, and the calls
    // go to B, C, A.
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
        GameObject* current = pending.back();
        pending.pop_back();
        subtree.push_back(current);
        for (Transform* child : current->transform().children()) pending.push_back(&child->gameObject());
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (auto& component : (*it)->components_) {
            // For a component whose callbacks are on, this also sets runningDirty_, so the cached
            // lists are rebuilt before they are used after the component is freed.
            deliverDisable(*component);
            if (component->awoken_) component->onDestroy();
            // Repeated because deliverDisable returns early when callbacks were already off, and
            // because onDestroy may have started something new.
            component->stopAllRoutines();
            component->cancelInvokes();
        }
    }
    // Done before freeing, so a surviving parent keeps no link to the freed transform.
    object.transform().detachFromParent();
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Ownership of the whole subtree is gathered first, and clear() then frees it together.
    for (GameObject* member : subtree) doomed.push_back(member->scene().release(*member));
    doomed.clear();
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    for (auto& slot : objects_) {
        // The slot is left null instead of erased, which keeps the index loops in destroyPending
        // and forEachLiveComponent valid.
        if (slot.get() == &object) return std::move(slot);
    }
    return nullptr;
}

void Scene::adopt(GameObject& object) {
    Scene& from = object.scene();
    if (&from == this) return;
    from.runningDirty_ = runningDirty_ = true;
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
        GameObject* current = pending.back();
        pending.pop_back();
        // Services of the old scene are told while the object still belongs to it, before its
        // owner and scene_ change.
        from.forEachService([&](SceneService& service) { service.objectLeaving(*current, *this); });
        objects_.push_back(from.release(*current));
        current->scene_ = this;
        // The old scene's queue may hold the same component. Whichever scene drains its queue
        // first starts it, and started_ stops the other.
        for (const auto& component : current->components())
            if (component->callbacksEnabled_ && !component->started_) pendingStart_.emplace_back(*component);
        for (Transform* child : current->transform().children()) pending.push_back(&child->gameObject());
    }
}

void Scene::destroyAll() {
    // Services hear of the unload while all objects still exist.
    forEachService([](SceneService& service) { service.beforeUnload(); });
    // Marking the roots is enough, because markDestroy goes down through the children.
    for (auto& object : objects_)
        if (object && !object->transform().parent()) markDestroy(*object);
    destroyPending(0.0);
    // Frees what callbacks created during the pass above, which was not marked. Services go last,
    // so components can still look them up while being destroyed.
    objects_.clear();
    delayedDestroy_.clear();
    serviceOrder_.clear();
    services_.clear();
}

} // namespace engine
