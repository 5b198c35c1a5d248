#pragma once
// A trigger volume on a road between regions: the bike passing through switches one region.
#include "game/world/ComponentsLoader.h"

class ComponentLoaderChecker : public engine::Component {
public:
    ComponentsLoader::WorldComponentType type = ComponentsLoader::WorldComponentType::CITY;
    bool state = false;

    void onTriggerEnter(engine::Collider& other) override;
};
