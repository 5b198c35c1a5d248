#pragma once
// A weak reference to a scene object, component or transform: reads as empty once its target is
// destroyed (a transform goes with its object). Where an empty handle is normal, ask get() or
// test it; `->` and `*` say the target must be there, and a debug build stops when it is not (a
// release build gets null, as get() gives).
#include "engine/core/Object.h"

#include <cassert>
#include <memory>

namespace engine {

inline const std::shared_ptr<LifetimeToken>& lifetimeOf(const Object* target) { return target->lifetime(); }

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target) token_ = lifetimeOf(target);
    }
    Handle(T& target) : Handle(&target) {}
    template <class U> Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Handle(); }

private:
    T* live() const {
        T* target = get();
        assert(target && "a handle is used through -> or * with no live target: unset, or its target destroyed");
        return target;
    }

    T* target_ = nullptr;
    std::shared_ptr<LifetimeToken> token_;
};

} // namespace engine
