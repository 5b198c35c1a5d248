/*
 * Resumes routines whose wait is over and runs delayed or repeating calls, both from tick(). A
 * routine first runs inside start(); after each run, resume() either starts the clock of its next
 * wait or destroys its frame. Cancelling only flags an entry, and removeFinished erases it at the
 * end of a tick, so list positions hold while callbacks run.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    for (auto& entry : routines_)
        if (entry.handle) entry.handle.destroy();
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
    // The scheduler now owns the coroutine frame and must destroy it. An empty routine gives 0 and
    // adds no entry.
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    RoutineId id = nextId_++;
    routines_.push_back({id, Handle<Component>(owner), &owner, handle});
    // Runs the routine in the caller up to its first suspension, so it may already be finished
    // when the id is returned.
    resume(routines_.back());
    return id;
}

void Scheduler::resume(const RoutineEntry& entry) {
    // Copied first, because a routine that starts another can make routines_ reallocate and leave
    // `entry` dangling.
    RoutineId id = entry.id;
    Routine::Handle handle = entry.handle;
    // Lets stop() see that this frame is executing and must not be destroyed yet. It is a stack
    // because a routine can start another while it runs.
    running_.push_back(id);
    handle.resume();
    running_.pop_back();
    // The entry may have moved while the routine ran; look it up by id.
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& e) { return e.id == id; });
    bool alive = !handle.done() && it != routines_.end() && !it->cancelled;
    if (alive) {
        startClock(handle.promise().wait);
        return;
    }
    // Reached when the routine finished or was stopped during its own run, where stop() only set
    // the flag.
    handle.destroy();
    if (it != routines_.end()) {
        it->handle = {};
        it->cancelled = true;
    }
}

void Scheduler::stop(RoutineId id) {
    for (auto& entry : routines_) {
        if (entry.id != id || entry.cancelled) continue;
        entry.cancelled = true;
        bool isRunning = std::find(running_.begin(), running_.end(), id) != running_.end();
        if (!isRunning && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

void Scheduler::stopAll(const Component& owner) {
    // ownerKey is only compared as an address, so this does not depend on the handle still
    // resolving.
    for (auto& entry : routines_)
        if (entry.ownerKey == &owner) stop(entry.id);
}

void Scheduler::schedule(Component& owner, const std::string& name, double at, float period,
                         std::function<void()> call) {
    calls_.push_back({Handle<Component>(owner), &owner, name, at, period, std::move(call)});
}

void Scheduler::cancel(const Component& owner, const std::string* name) {
    // A null name cancels all of the owner's calls.
    for (auto& call : calls_)
        if (call.ownerKey == &owner && (!name || call.name == *name)) call.cancelled = true;
}

bool Scheduler::isScheduled(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const CallEntry& call) {
        return !call.cancelled && call.ownerKey == &owner && call.name == name;
    });
}

void Scheduler::startClock(RoutineWait& wait) const {
    // At scaled time 10, a wait of 2 seconds ends at 12.
    if (wait.kind == RoutineWait::Kind::ScaledTime) wait.until = clock_.time() + wait.seconds;
    else if (wait.kind == RoutineWait::Kind::RealTime) wait.until = clock_.unscaledTime() + wait.seconds;
}

bool Scheduler::due(const RoutineWait& wait) const {
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::ScaledTime: return reached(clock_.time(), wait.until);
    case RoutineWait::Kind::RealTime: return reached(clock_.unscaledTime(), wait.until);
    // An empty condition is never due, so such a routine stays suspended until it is stopped.
    case RoutineWait::Kind::Condition: return wait.condition && wait.condition();
    }
    return false;
}

void Scheduler::tick() {
    // Only what existed before this tick runs now; routines started meanwhile wait a frame.
    std::size_t routineCountAtStart = routines_.size();
    for (std::size_t i = 0; i < routineCountAtStart && i < routines_.size(); ++i) {
        RoutineEntry& entry = routines_[i];
        if (entry.cancelled || !entry.handle) continue;
        if (!entry.owner) {
            stop(entry.id);
            continue;
        }
        // Must stay the last use of `entry`, since the resumed routine may add to the list and
        // move it.
        if (due(entry.handle.promise().wait)) resume(entry);
    }

    std::size_t callCountAtStart = calls_.size();
    for (std::size_t i = 0; i < callCountAtStart && i < calls_.size(); ++i) {
        if (calls_[i].cancelled) continue;
        if (!calls_[i].owner) {
            calls_[i].cancelled = true;
            continue;
        }
        if (!reached(clock_.time(), calls_[i].at)) continue;
        // A negative period means a single call, cancelled beforehand so that isScheduled is
        // already false inside it. Otherwise the next time counts from the due time, not from now:
        // due at 1.0 with period 0.5 but run at 1.1, it is next due at 1.5. The 1e-4 floor keeps a
        // zero period moving forward.
        if (calls_[i].period < 0.0f) calls_[i].cancelled = true;
        else calls_[i].at += std::max(calls_[i].period, 1e-4f);
        auto call = calls_[i].call; // the call may schedule more and move the list
        call();
    }
    removeFinished();
}

void Scheduler::removeFinished() {
    // While a routine is executing, erasing would shift entries that a loop further up the stack
    // still indexes.
    if (!running_.empty()) return;
    // A cancelled entry that still has a handle belongs to a routine whose frame resume() has yet
    // to destroy.
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.cancelled && !e.handle; });
    std::erase_if(calls_, [](const CallEntry& c) { return c.cancelled; });
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.cancelled; }));
}

} // namespace engine
