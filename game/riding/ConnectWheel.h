#pragma once
// The visible wheels and the axles that slide with the suspension.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

struct ConnectWheel {
    engine::Handle<engine::Transform> wheelFront;
    engine::Handle<engine::Transform> wheelBack;
    engine::Handle<engine::Transform> AxleFront;
    engine::Handle<engine::Transform> AxleBack;
};
