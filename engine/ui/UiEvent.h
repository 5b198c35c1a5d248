#pragma once
// The listeners of a widget event (a click, a new value), called in the order they were added.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        // A listener may change the list, or destroy the widget: call the ones present at the start.
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace engine
