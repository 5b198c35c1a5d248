/*
 * Compares the current bike's height with the threshold at each fixed update, doing nothing while
 * there is no bike.
 */
#include "game/world/FallRespawn.h"

#include "engine/core/Transform.h"
#include "game/core/GameManager.h"

void FallRespawn::fixedUpdate() {
    GameManager& manager = GameManager::Instance();
    const BikeControl* bike = manager.currentBike.get();
    if (bike && bike->transform().position().y < respawnBelow) manager.RespawnAtNearestSpawnpoint();
}
