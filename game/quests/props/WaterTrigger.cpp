#include "game/quests/props/WaterTrigger.h"

#include "engine/physics/Collider.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/riding/BikeControl.h"

void WaterTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponent<BikeControl>()) return;
    SceneLoadingmanager& loading = SceneLoadingmanager::Instance();
    // A bike going from one volume of water into the next has its reload on the way already.
    if (loading.isInvoking("LoadWorld")) return;
    loading.LoadWorldScene();
}
