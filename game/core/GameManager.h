#pragma once
// The world scene's manager: knows the ridden bike and the spawn points, and converts colours to
// and from their "#RRGGBB[AA]" text.
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "game/core/Singleton.h"
#include "game/riding/BikeControl.h"

#include <string>
#include <vector>

class GameManager : public Singleton<GameManager> {
public:
    engine::Handle<BikeControl> currentBike;
    engine::Handle<engine::GameObject> standartSpawnPoint;
    std::vector<engine::Handle<engine::GameObject>> spawnpoints;
    std::vector<engine::Handle<engine::GameObject>> trafficElements;

    // The first of the nearest spawn points; the first one when all are 90000 units or farther.
    engine::Transform& FindNearestSpawnpoint();

    static engine::Color ConvertHexToColor(std::string newHex);
    static std::string ConvertColorToHex(const engine::Color32& color);
};
