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
    engine::Handle<Selector> bikeSelector;
    engine::Handle<BikeControl> currentBike;
    engine::Handle<BikeCamera> bikeCamera;
    engine::Handle<engine::GameObject> standartSpawnPoint;
    std::vector<engine::Handle<engine::GameObject>> spawnpoints;
    std::vector<engine::Handle<engine::GameObject>> trafficElements;

    void awake() override;

    // The first of the nearest spawn points; the first one when all are 90000 units or farther.
    engine::Transform& FindNearestSpawnpoint();

    // Switches road traffic on or off; free rides have none to switch.
    void EnableDisableTraffic(bool state);

    static engine::Color ConvertHexToColor(std::string newHex);
    static std::string ConvertColorToHex(const engine::Color32& color);
};
