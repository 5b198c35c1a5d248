/*
 * Joins a transform and a list of components into one node, and answers typed searches over that
 * node, its descendants or its ancestors. Components enter through addComponent, which creates
 * them and hands them to attach for ownership and waking. Searches test the run-time type with
 * dynamic_cast, so asking for a base class also finds derived ones, and they pass over components
 * already marked for destruction. Pointers they return are not owned by the caller.
 */
#pragma once
// A scene object: a named, tagged node that owns its transform and its components.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // True only when this object and all its ancestors are active, as of the last refresh.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Changes this object's own flag; descendants keep theirs and return to their earlier state
    // when it is set back.
    void setActive(bool active);
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // The concrete type is known only here, so the callback mask is taken before attach sees a
        // plain Component.
        ref.frameCallbacks_ = Component::frameCallbacksOf<T>();
        // The component may be asked to wake inside attach, so anything the caller sets through
        // the returned reference can come after that.
        attach(std::move(component));
        return ref;
    }

    // With several matches, the one added first wins.
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyPending_) return typed;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyPending_) found.push_back(typed);
        return found;
    }
    // Searches this object and its descendants, depth first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) {
        // An inactive object ends the search of its whole branch, since its descendants are
        // inactive too.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        // The object itself is tried before its children.
        if (T* own = getComponent<T>()) return own;
        for (Transform* c : transform_.children())
            if (T* found = c->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // Starts at this object and climbs to the root; active state is not checked, and the nearest
    // match wins.
    template <class T> T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().getComponent<T>()) return found;
        return nullptr;
    }

    // Includes components marked for destruction but not yet removed, unlike the typed searches.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    // Appends to one shared vector through the recursion, giving parents before their children.
    template <class T> void collectInChildren(std::vector<T*>& found, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : getComponents<T>()) found.push_back(c);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren(found, includeInactive);
    }

    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy();
    void removeDestroyedComponents();

    Scene* scene_;
    // Held by value, so the transform lives exactly as long as its object and its address can
    // serve as a link in the tree.
    Transform transform_;
    // Kept in the order of adding, which the searches and the activation callbacks follow.
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached result of the walk up the parents, renewed by refreshActiveInHierarchy.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

// Defined here because it needs the complete GameObject.
template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }

} // namespace engine
