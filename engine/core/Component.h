#pragma once
// A behaviour attached to a scene object. The engine calls the lifecycle callbacks below; a
// component also owns the timed routines and scheduled calls it starts, which end with it.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

class Collider;
class GameObject;
class Transform;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the order the engine calls them.
    virtual void awake() {} // at creation (first activation for inactive objects)
    virtual void onEnable() {}
    virtual void start() {}       // before the first update
    virtual void fixedUpdate() {} // every fixed step
    virtual void update() {}      // every frame
    virtual void lateUpdate() {}  // after every frame's updates and routines
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Timed routines: run at once up to their first wait; stop when this component is disabled
    // or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Scheduled calls in scaled time, named so they can be cancelled or queried.
    void invoke(const std::string& name, float delay, std::function<void()> call);
    void invokeRepeating(const std::string& name, float delay, float period, std::function<void()> call);
    void cancelInvoke(const std::string& name);
    void cancelInvokes();
    bool isInvoking(const std::string& name) const;

    template <class T> T* getComponent() const;

    // The per-frame callbacks a class overrides, found from its type: the frame passes call only
    // those, so the thousands of colliders and renderers of a world cost nothing per frame.
    enum FrameCallback : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameCallbacks = 7 };
    template <class T> static constexpr std::uint8_t frameCallbacksOf() {
        using Plain = void (Component::*)();
        return (std::is_same_v<decltype(&T::fixedUpdate), Plain> ? 0 : kFixedUpdate) |
               (std::is_same_v<decltype(&T::update), Plain> ? 0 : kUpdate) |
               (std::is_same_v<decltype(&T::lateUpdate), Plain> ? 0 : kLateUpdate);
    }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool callbacksEnabled_ = false; // onEnable delivered and not yet matched by onDisable
    bool destroyPending_ = false;
    std::uint8_t frameCallbacks_ = kAllFrameCallbacks;
};

} // namespace engine

// getComponent's body is in GameObject.h, which every user of components includes.
