#pragma once
// The water: a bike that rides into it is taken out and the world reloaded with the bike on the
// spawn point nearest to where it went in.
#include "engine/core/Component.h"

class WaterTrigger : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};
