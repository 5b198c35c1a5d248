/*
 * Keeps an object's components and its children in step with its active state and its lifetime.
 * Activation runs down the tree from the changed object, and each component is then woken, enabled
 * or disabled to match. Destroyed components are only flagged at first and leave in a later sweep,
 * after their last callbacks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : Object(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Components go before the transform links they may still read.
    while (!components_.empty()) components_.pop_back();
    // Surviving children become roots, so none keeps a pointer to this transform.
    for (Transform* child : transform_.children()) child->parent_ = nullptr;
    if (Transform* parent = transform_.parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform_), siblings.end());
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set before waking is requested, because the component reaches its scene through
    // it.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_ && !destroyPending_) scene_->requestAwake(ref);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    // An object with activeSelf_ true under an inactive parent still counts as inactive.
    bool nowActive = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (nowActive != activeInHierarchy_) {
        activeInHierarchy_ = nowActive;
        // Indexing, with the size read afresh each time, copes with a callback that adds a
        // component and makes the vector reallocate.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& component = *components_[i];
            if (!nowActive) Scene::deliverDisable(component);
            else if (!component.awoken_) scene_->requestAwake(component);
            else Scene::deliverEnable(component);
        }
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().refreshActiveInHierarchy();
}

void GameObject::removeDestroyedComponents() {
    for (auto& component : components_) {
        if (!component->destroyPending_) continue;
        // onDisable comes before onDestroy, and a component that never awoke gets no onDestroy.
        Scene::deliverDisable(*component);
        if (component->awoken_) component->onDestroy();
        component->stopAllRoutines();
        component->cancelInvokes();
    }
    // Erasing waits until every callback has run, so the flagged components all still exist during
    // them.
    std::erase_if(components_, [](const auto& c) { return c->destroyPending_; });
}

} // namespace engine
