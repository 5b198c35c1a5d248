#pragma once
// The enabled render components (renderers, lights, cameras, emitters, texts) of every loaded
// scene, so a frame does not search the scenes for them. Components join in onEnable and leave in
// onDisable; the order is stable for a given history, so frames are repeatable.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class RenderRegistry {
public:
    static void add(T& item) {
        if (index_.count(&item)) return;
        index_[&item] = items_.size();
        items_.push_back(&item);
    }
    static void remove(T& item) {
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
    static const std::vector<T*>& items() { return items_; }

private:
    static inline std::vector<T*> items_;
    static inline std::unordered_map<const T*, std::size_t> index_;
};

} // namespace engine
