/*
 * Once CourseCheckpoint accepts the touch, hands this gate's transform to the scene's TimeTrail,
 * which makes it the place to respawn.
 */
#include "game/quests/timetrial/TimeTrailWaypoint.h"

#include "engine/runtime/SceneHelpers.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/timetrial/TimeTrail.h"

void TimeTrailWaypoint::onTriggerEnter(engine::Collider& other) {
    if (!CourseCheckpoint::Reached(*this, other, completed)) return;
    _timeTrail = engine::findObjectOfType<TimeTrail>();
    if (_timeTrail) _timeTrail->SetCurrentWaypoint(transform());
}
