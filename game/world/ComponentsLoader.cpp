/*
 * Picks a region's object by its type and sets it active or inactive.
 */
#include "game/world/ComponentsLoader.h"

engine::GameObject* ComponentsLoader::Region(WorldComponentType type) const {
    switch (type) {
    case WorldComponentType::CITY: return City.get();
    case WorldComponentType::OFFROAD: return Offroad.get();
    case WorldComponentType::AIRPORT: return Airport.get();
    case WorldComponentType::PORT: return Port.get();
    }
    // A value outside the four enumerators ends here, and LoadComponent then changes nothing.
    return nullptr;
}

void ComponentsLoader::LoadComponent(WorldComponentType type, bool state) {
    if (engine::GameObject* region = Region(type)) region->setActive(state);
}
