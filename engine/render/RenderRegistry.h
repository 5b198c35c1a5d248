#pragma once
// The enabled render components of one kind (renderers, lights, cameras, emitters, texts) of a
// scene, so a frame does not search the scenes for them. Components join in onEnable and leave in
// onDisable; the order is stable for a given history, so frames are repeatable. Each scene keeps
// its own lists and hands an object's entries on when the object moves to another scene, so the
// renderer sees only the running engine's loaded scenes, never those of another engine in the
// same process.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneService.h"
#include "engine/runtime/Engine.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T> class RenderRegistry : public SceneService {
public:
    explicit RenderRegistry(Scene&) {}

    static void add(T& item) { item.gameObject().scene().template ensureService<RenderRegistry>().insert(item); }
    static void remove(T& item) {
        if (auto* registry = item.gameObject().scene().template findService<RenderRegistry>()) registry->erase(item);
    }
    // The enabled items of the running engine's loaded scenes, scene by scene; none without an engine.
    static std::vector<T*> items() {
        std::vector<T*> all;
        if (!Engine::exists()) return all;
        for (Scene* scene : Engine::current().scenes().loadedScenes())
            if (auto* registry = scene->template findService<RenderRegistry>())
                all.insert(all.end(), registry->items_.begin(), registry->items_.end());
        return all;
    }

    void objectLeaving(GameObject& object, Scene& to) override {
        for (const auto& component : object.components()) {
            auto* item = dynamic_cast<T*>(component.get());
            if (!item || !index_.count(item)) continue;
            erase(*item);
            to.template ensureService<RenderRegistry>().insert(*item);
        }
    }

private:
    void insert(T& item) {
        if (index_.count(&item)) return;
        index_[&item] = items_.size();
        items_.push_back(&item);
    }
    void erase(T& item) {
        auto it = index_.find(&item);
        if (it == index_.end()) return;
        const std::size_t slot = it->second;
        index_.erase(it);
        if (slot + 1 != items_.size()) {
            items_[slot] = items_.back();
            index_[items_[slot]] = slot;
        }
        items_.pop_back();
    }

    std::vector<T*> items_;
    std::unordered_map<const T*, std::size_t> index_;
};

} // namespace engine
