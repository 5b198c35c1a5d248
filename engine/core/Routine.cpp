/*
 * Suspending on a timed wait stores a RoutineWait in the routine's promise, its seconds built from
 * the current engine's scaled or unscaled clock plus the length.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    handle.promise().wait = RoutineWait{RoutineWait::Kind::ScaledTime, Engine::current().time().time() + seconds_, {}};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    handle.promise().wait =
        RoutineWait{RoutineWait::Kind::RealTime, Engine::current().time().unscaledTime() + seconds_, {}};
}

} // namespace engine
