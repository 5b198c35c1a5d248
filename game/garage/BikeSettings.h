#pragma once
// On every bike object: its catalogue record and base statistics, the paint of its body and rims,
// the loading of its stored values and paint, and the hand-over of its power to the physics when
// the bike begins.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/garage/BikeColor.h"
#include "game/garage/BikeData.h"
#include "game/save/BikeSaves.h"

#include <cstdint>
#include <memory>

class BikeControl;

class BikeSettings : public engine::Component {
public:
    std::shared_ptr<BikeData> bikeData;
    engine::Handle<BikeControl> bikeControl;
    BikeColor bodyColor;
    BikeColor wheelsColor;
    std::int32_t speed = 0;
    std::int32_t offroad = 0;
    std::int32_t handling = 0;

    void start() override;

    // The bike's values from its stored statistics (a 0 keeps the base value) and its paint from
    // its stored colours, in the shared data record and the materials.
    void LoadFromSaves(const BikeSaves& saves);
    // The same from the stored entry of this bike; a store without one gives the base values and
    // the catalogue's look. Stores nothing.
    void LoadFromStore();
};
