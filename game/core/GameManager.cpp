#include "game/core/GameManager.h"

#include "engine/core/HexColor.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficController.h"
#include "game/dev/DeveloperSpawn.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/garage/Selector.h"
#include "game/riding/BikeCamera.h"
#include "game/save/SaveSystem.h"

#include <cassert>
#include <cctype>
#include <cstdio>
#include <glm/glm.hpp>

void GameManager::awake() {
    Selector* found = engine::findObjectOfType<Selector>();
    assert(found && "the world holds its bikes in a Selector");
    Selector& selector = *found;
    bikeSelector = selector;
    selector.InitializeObjects();
    std::int32_t saved = SaveSystem::GetLastSelectedBike().index;
    // A damaged save can name a bike the catalogue lacks: keep the holder's fallback then.
    if (saved >= 0 && saved < static_cast<std::int32_t>(selector.bikeList.size())) selector.EnableBikeOnScene(saved);
    engine::GameObject& bike = selector.CurrentBike();
    currentBike = bike.getComponent<BikeControl>();
    assert(currentBike && "every bike of the Selector is a bike: it has a riding component");

    BikeCamera* foundCamera = engine::findObjectOfType<BikeCamera>();
    assert(foundCamera && "the world has a bike camera");
    BikeCamera& camera = *foundCamera;
    bikeCamera = camera;
    camera.target = bike.transform();
    camera.BikerMan = currentBike->bikeSetting.bikerMan;
    if (engine::Transform* rider = currentBike->bikeSetting.bikerMan.get())
        if (engine::Transform* holder = rider->parent() ? rider->parent()->parent() : nullptr) holder->gameObject().setActive(true);

    SceneLoadingmanager& loading = SceneLoadingmanager::Instance();
    bike.transform().setPosition(loading.bikePosition == glm::vec3(0.0f) ? standartSpawnPoint->transform().position()
                                                                          : loading.bikePosition);
    DeveloperSpawn::apply(bike.transform());
    if (loading._playMode == SceneLoadingmanager::PlayMode::trafficMode)
        for (auto& element : trafficElements)
            if (element) element->setActive(true);
}

void GameManager::EnableDisableTraffic(bool state) {
    if (SceneLoadingmanager::Instance()._playMode == SceneLoadingmanager::PlayMode::freeMode) return;
    engine::TrafficController* traffic = engine::findObjectOfType<engine::TrafficController>();
    assert(traffic && "a traffic ride has road traffic");
    traffic->pooling = state;
    // Only cars on the road now: ones switched off earlier stay off.
    for (engine::TrafficCar* car : engine::findObjectsOfType<engine::TrafficCar>()) car->gameObject().setActive(state);
}

engine::Transform& GameManager::FindNearestSpawnpoint() {
    glm::vec3 bike = currentBike ? currentBike->transform().position() : glm::vec3(0.0f);
    float bestDistance = 90000.0f;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < spawnpoints.size(); ++i) {
        float distance = glm::distance(bike, spawnpoints[i]->transform().position());
        if (distance < bestDistance) {
            bestDistance = distance;
            bestIndex = i;
        }
    }
    return spawnpoints.at(bestIndex)->transform();
}

engine::Color GameManager::ConvertHexToColor(std::string newHex) {
    if (newHex.empty() || newHex[0] != '#') newHex.insert(newHex.begin(), '#');
    return engine::HexColor::parse(newHex).value_or(engine::Color::black());
}

std::string GameManager::ConvertColorToHex(const engine::Color32& color) { return engine::HexColor::format(color); }
