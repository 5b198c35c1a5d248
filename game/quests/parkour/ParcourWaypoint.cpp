/*
 * Hands the checkpoint's transform to the scene's Parcour once CourseCheckpoint::Reached accepts
 * the collider; without a course nothing is reported.
 */
#include "game/quests/parkour/ParcourWaypoint.h"

#include "engine/runtime/SceneHelpers.h"
#include "game/quests/CourseCheckpoint.h"
#include "game/quests/parkour/Parcour.h"

void ParcourWaypoint::onTriggerEnter(engine::Collider& other) {
    if (!CourseCheckpoint::Reached(*this, other, completed)) return;
    _parcour = engine::findObjectOfType<Parcour>();
    if (_parcour) _parcour->SetCurrentWaypoint(transform());
}
