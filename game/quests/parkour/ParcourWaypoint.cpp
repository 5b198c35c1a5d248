#include "game/quests/parkour/ParcourWaypoint.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/quests/QuestsManager.h"
#include "game/quests/parkour/Parcour.h"
#include "game/riding/BikeControl.h"

void ParcourWaypoint::onTriggerEnter(engine::Collider& other) {
    if (completed || !other.gameObject().getComponent<BikeControl>()) return;
    if (&other.transform() != QuestsManager::Instance().playerTransform.get()) return;
    completed = true;
    for (auto* look : gameObject().getComponentsInChildren<engine::MeshRenderer>()) look->setEnabled(false);
    _parcour = engine::findObjectOfType<Parcour>();
    if (_parcour) _parcour->SetCurrentWaypoint(transform());
}
