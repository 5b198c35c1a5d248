#pragma once
// Makes the object of one catalogue bike: body and wheel physics, the riding component with its
// tuning, the model, lights, sounds and effects, and the rider's place on the seat.
#include "engine/core/GameObject.h"
#include "game/garage/BikeEntry.h"

class BikeBuilder {
public:
    static engine::GameObject& build(engine::Scene& scene, const BikeEntry& entry, engine::Transform* parent);
};
