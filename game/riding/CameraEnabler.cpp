/*
 * Looks up the bike's own components once in start(), which must run before the operations, then
 * stores each control amount in touchInputs, where it holds until something overwrites it.
 */
#include "game/riding/CameraEnabler.h"

#include "engine/physics/Rigidbody.h"
#include "game/riding/BikeControl.h"

#include <cassert>

void CameraEnabler::start() {
    bikeScript = getComponent<BikeControl>();
    rigidbody = getComponent<engine::Rigidbody>();
    assert(bikeScript && rigidbody && "a camera enabler sits on a bike");
}

void CameraEnabler::BikeAccelForward(float amount) { bikeScript->touchInputs.accelFwd = amount; }
void CameraEnabler::BikeAccelBack(float amount) { bikeScript->touchInputs.accelBack = amount; }
void CameraEnabler::BikeSteer(float amount) { bikeScript->touchInputs.steerAmount = amount; }
