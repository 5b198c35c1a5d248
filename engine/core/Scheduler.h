#pragma once
// Runs a scene's timed routines and scheduled calls, each owned by a component: they are
// resumed or called between the frame's updates and late updates, and end with their owner.
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);

    void schedule(Component& owner, const std::string& name, double at, float period, std::function<void()> call);
    void cancel(const Component& owner, const std::string* name);
    bool isScheduled(const Component& owner, const std::string& name) const;

    // Resumes the routines whose waits are over and runs the calls that are due.
    void tick();
    std::size_t routineCount() const;

private:
    struct RoutineEntry {
        RoutineId id;
        Handle<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        bool cancelled = false;
    };
    struct CallEntry {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string name;
        double at;
        float period; // negative: once
        std::function<void()> call;
        bool cancelled = false;
    };

    void resume(const RoutineEntry& entry);
    void startClock(RoutineWait& wait) const;
    bool due(const RoutineWait& wait) const;
    void removeFinished();

    const Time& clock_;
    std::vector<RoutineEntry> routines_;
    std::vector<CallEntry> calls_;
    RoutineId nextId_ = 1;
    std::vector<RoutineId> running_; // innermost last: a routine may start or stop others
};

} // namespace engine
