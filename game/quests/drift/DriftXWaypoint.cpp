/*
 * Hands the checkpoint's transform to the scene's DriftX once CourseCheckpoint::Reached accepts
 * the collider; without a course nothing is reported.
 */
#include "game/quests/drift/DriftXWaypoint.h"

#include "engine/runtime/SceneHelpers.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/drift/DriftX.h"

void DriftXWaypoint::onTriggerEnter(engine::Collider& other) {
    if (!CourseCheckpoint::Reached(*this, other, completed)) return;
    _driftX = engine::findObjectOfType<DriftX>();
    if (_driftX) _driftX->SetCurrentWaypoint(transform());
}
