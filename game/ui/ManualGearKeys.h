#pragma once
// The gear keys on the ride HUD, shown only for a bike with a manual gearbox: it starts in neutral
// and the throttle only revs it until the rider shifts into gear.
#include "engine/core/Component.h"

class ManualGearKeys : public engine::Component {
public:
    void start() override;
};
