#pragma once
// The world scene's manager: at creation it picks the ridden bike, hands it to the camera, puts it
// at its start and brings up the traffic; later it switches the traffic around challenges, finds
// spawn points and converts colours to and from their "#RRGGBB[AA]" text.
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "game/core/Singleton.h"
#include "game/riding/BikeControl.h"

class BikeCamera;
class Selector;

#include <string>
#include <vector>

class GameManager : public Singleton<GameManager> {
public:
    static constexpr float kFarthestSpawnpoint = 90000.0f; // world units: from here on no point beats the first
    engine::Handle<Selector> bikeSelector;
    engine::Handle<BikeControl> currentBike;
    engine::Handle<BikeCamera> bikeCamera;
    engine::Handle<engine::GameObject> standartSpawnPoint;
    std::vector<engine::Handle<engine::GameObject>> spawnpoints;
    std::vector<engine::Handle<engine::GameObject>> trafficElements;

    // Outside a riding scene (no Selector or no bike camera) it sets up nothing and its fields stay empty.
    void awake() override;

    // The first of the nearest spawn points; the first one when all are 90000 units or farther.
    // With no spawn points: the standard one, else the bike's own place (the manager's, with no bike).
    engine::Transform& FindNearestSpawnpoint();

    // Puts the bike at rest at the nearest spawn point, facing the way the point does.
    void RespawnAtNearestSpawnpoint();

    // Switches road traffic on or off; free rides and scenes without traffic have none to switch.
    void EnableDisableTraffic(bool state);

    static engine::Color ConvertHexToColor(std::string newHex);
    static std::string ConvertColorToHex(const engine::Color32& color);
};
