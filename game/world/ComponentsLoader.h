#pragma once
// Switches the four regions of the open world on and off.
#include "game/core/Singleton.h"

#include <cstdint>

class ComponentsLoader : public Singleton<ComponentsLoader> {
public:
    enum class WorldComponentType : std::int32_t { CITY = 0, OFFROAD = 1, AIRPORT = 2, PORT = 3 };

    engine::Handle<engine::GameObject> Offroad;
    engine::Handle<engine::GameObject> City;
    engine::Handle<engine::GameObject> Airport;
    engine::Handle<engine::GameObject> Port;

    void LoadComponent(WorldComponentType type, bool state);
    engine::GameObject* Region(WorldComponentType type) const;
};
