#pragma once
// Makes the object of one catalogue bike: body and wheel physics, the riding component with its
// tuning, the model, lights, sounds and effects, and the rider's place on the seat. The visible
// body alone can be made too, for a bike that is only looked at.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/bike/BikeModel.h"
#include "game/garage/BikeEntry.h"

#include <memory>

// The materials of a bike's model: the body paint, the rim paint, and the unpainted parts.
struct BikeLook {
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> rim;
    std::shared_ptr<engine::Material> bare;
};

// The objects of the visible body, under the object it pivots about (the rear axle).
struct BikeBody {
    engine::GameObject& shell;
    engine::GameObject& handlebar;
    engine::GameObject& axleFront;
    engine::GameObject& axleBack;
    engine::GameObject& wheelFront;
    engine::GameObject& wheelBack;
};

class BikeBuilder {
public:
    static engine::GameObject& build(engine::Scene& scene, const BikeEntry& entry, engine::Transform* parent);
    // The drawn parts of `model` under `mainBody`, which stands on the rear axle; nothing else.
    static BikeBody buildBody(engine::GameObject& mainBody, const BikeModelParts& model, const BikeLook& look);
};
