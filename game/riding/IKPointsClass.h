#pragma once
// Grip points on the motorcycle that the rider's hands and feet reach for; each may be absent.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

struct IKPointsClass {
    engine::Handle<engine::Transform> rightHand;
    engine::Handle<engine::Transform> leftHand;
    engine::Handle<engine::Transform> rightFoot;
    engine::Handle<engine::Transform> leftFoot;
};
