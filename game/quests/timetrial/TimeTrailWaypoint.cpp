#include "game/quests/timetrial/TimeTrailWaypoint.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/quests/QuestsManager.h"
#include "game/quests/timetrial/TimeTrail.h"
#include "game/riding/BikeControl.h"

void TimeTrailWaypoint::onTriggerEnter(engine::Collider& other) {
    if (completed || !other.gameObject().getComponent<BikeControl>()) return;
    if (&other.transform() != QuestsManager::Instance().playerTransform.get()) return;
    completed = true;
    for (auto* look : gameObject().getComponentsInChildren<engine::MeshRenderer>()) look->setEnabled(false);
    _timeTrail = engine::findObjectOfType<TimeTrail>();
    if (_timeTrail) _timeTrail->SetCurrentWaypoint(transform());
}
