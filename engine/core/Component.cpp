/*
 * Passes a component's enabling, timed routines and named calls on to its scene. Enable changes go
 * through the scene's delivery functions, while routines and calls are kept by the scheduler under
 * this component. The scheduler is reached through the owning object, so apart from the guarded
 * starts these methods need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
    // Setting the same value again returns here, so it delivers no second callback.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) Scene::deliverEnable(*this);
    else Scene::deliverDisable(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_ && !owner_->destroyPending();
}

RoutineId Component::startRoutine(Routine routine) {
    // A routine cannot run on an inactive or disabled component, as the player would expect.
    if (!isActiveAndEnabled()) return 0;
    // The scheduler gives the id that stopRoutine takes; the refusal above answers 0 instead.
    return owner_->scene().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { owner_->scene().scheduler().stop(id); }
void Component::stopAllRoutines() { owner_->scene().scheduler().stopAll(*this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> call) {
    invokeRepeating(name, delay, -1.0f, std::move(call));
}

void Component::invokeRepeating(const std::string& name, float delay, float period, std::function<void()> call) {
    if (!isActiveAndEnabled()) return;
    // The scheduler is given a due time, not a delay: at time 12, a delay of 0.5 makes 12.5.
    double at = owner_->scene().time().time() + delay;
    owner_->scene().scheduler().schedule(*this, name, at, period, std::move(call));
}

void Component::cancelInvoke(const std::string& name) { owner_->scene().scheduler().cancel(*this, &name); }
// A null name drops the filter by name.
void Component::cancelInvokes() { owner_->scene().scheduler().cancel(*this, nullptr); }

bool Component::isInvoking(const std::string& name) const {
    return owner_->scene().scheduler().isScheduled(*this, name);
}

} // namespace engine
