#include "game/garage/BikeSettings.h"

#include "game/riding/BikeControl.h"

void BikeSettings::start() {
    bikeControl = getComponent<BikeControl>();
    bikeControl->bikeSetting.bikePower = bikeData->maxSpeed;
    bikeControl->bikeSetting.shiftPower = bikeData->maxSpeed + 50.0f;
}
