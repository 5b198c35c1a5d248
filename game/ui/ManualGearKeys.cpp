/*
 * Hides its own object at start unless there is a current bike with manual gears.
 */
#include "game/ui/ManualGearKeys.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/riding/BikeControl.h"

void ManualGearKeys::start() {
    const BikeControl* bike = GameManager::Instance().currentBike.get();
    gameObject().setActive(bike && !bike->bikeSetting.automaticGear);
}
