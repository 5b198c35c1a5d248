/*
 * Passes a trigger entry on to the shared ComponentsLoader when the entering object carries a
 * BikeControl.
 */
#include "game/world/ComponentLoaderChecker.h"

#include "engine/physics/Collider.h"
#include "game/riding/BikeControl.h"

void ComponentLoaderChecker::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponent<BikeControl>()) return;
    ComponentsLoader::Instance().LoadComponent(type, state);
}
