#include "game/core/GameManager.h"

#include "engine/core/HexColor.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficController.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/dev/DeveloperSpawn.h"
#include "game/garage/Selector.h"
#include "game/riding/BikeCamera.h"
#include "game/save/SaveSystem.h"

#include <cassert>
#include <cctype>
#include <cstdio>
#include <glm/glm.hpp>

void GameManager::awake() {
    Selector* found = engine::findObjectOfType<Selector>();
    BikeCamera* foundCamera = engine::findObjectOfType<BikeCamera>();
    // Asked for outside a riding scene (the garage holds a Selector of its own, but no bike camera):
    // there is nothing to ride, and the garage's bikes are not this manager's to move.
    if (!found || !foundCamera) {
        engine::Log::info("GameManager: no bike to ride in this scene");
        return;
    }
    Selector& selector = *found;
    bikeSelector = selector;
    selector.InitializeObjects();
    std::int32_t saved = SaveSystem::GetLastSelectedBike().index;
    // A damaged save can name a bike the catalogue lacks: keep the holder's fallback then.
    if (saved >= 0 && saved < static_cast<std::int32_t>(selector.bikeList.size())) selector.EnableBikeOnScene(saved);
    engine::GameObject& bike = selector.CurrentBike();
    currentBike = bike.getComponent<BikeControl>();
    assert(currentBike && "every bike of the Selector is a bike: it has a riding component");

    BikeCamera& camera = *foundCamera;
    bikeCamera = camera;
    camera.target = bike.transform();
    camera.BikerMan = currentBike->bikeSetting.bikerMan;
    if (engine::Transform* rider = currentBike->bikeSetting.bikerMan.get())
        if (engine::Transform* holder = rider->parent() ? rider->parent()->parent() : nullptr)
            holder->gameObject().setActive(true);

    SceneLoadingmanager& loading = SceneLoadingmanager::Instance();
    bike.transform().setPosition(loading.bikePosition == glm::vec3(0.0f) ? standartSpawnPoint->transform().position()
                                                                         : loading.bikePosition);
    // Back from the water on a spawn point: facing along it, as after a fall off the land.
    if (const engine::Transform& point = FindNearestSpawnpoint(); point.position() == loading.bikePosition)
        bike.transform().setRotation(point.rotation());
    DeveloperSpawn::apply(bike.transform());
    if (loading._playMode == SceneLoadingmanager::PlayMode::trafficMode)
        for (auto& element : trafficElements)
            if (element) element->setActive(true);
}

void GameManager::EnableDisableTraffic(bool state) {
    if (SceneLoadingmanager::Instance()._playMode == SceneLoadingmanager::PlayMode::freeMode) return;
    // A scene without road traffic (the test track, the garage) has none to switch.
    engine::TrafficController* traffic = engine::findObjectOfType<engine::TrafficController>();
    if (!traffic) return;
    traffic->pooling = state;
    // Only cars on the road now: ones switched off earlier stay off.
    for (engine::TrafficCar* car : engine::findObjectsOfType<engine::TrafficCar>()) car->gameObject().setActive(state);
}

engine::Transform& GameManager::FindNearestSpawnpoint() {
    const glm::vec3 bike = currentBike ? currentBike->transform().position() : transform().position();
    engine::Transform* nearest = nullptr;
    float bestDistance = kFarthestSpawnpoint;
    for (const engine::Handle<engine::GameObject>& point : spawnpoints) {
        engine::GameObject* live = point.get();
        if (!live) continue;
        if (!nearest) nearest = &live->transform(); // the first one, should all be too far
        const float distance = glm::distance(bike, live->transform().position());
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = &live->transform();
        }
    }
    if (nearest) return *nearest;
    if (engine::GameObject* standard = standartSpawnPoint.get()) return standard->transform();
    return currentBike ? currentBike->transform() : transform();
}

void GameManager::RespawnAtNearestSpawnpoint() {
    BikeControl* bike = currentBike.get();
    if (!bike) return;
    const engine::Transform& point = FindNearestSpawnpoint();
    const glm::vec3 position = point.position();
    const glm::quat rotation = point.rotation();
    if (engine::Rigidbody* body = bike->rigidbody.get()) {
        body->setPosition(position);
        body->setRotation(rotation);
        body->moveRotation(rotation); // over any turn the bike asked for from where it was
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    } else {
        bike->transform().setPositionAndRotation(position, rotation);
    }
}

engine::Color GameManager::ConvertHexToColor(std::string newHex) {
    if (newHex.empty() || newHex[0] != '#') newHex.insert(newHex.begin(), '#');
    return engine::HexColor::parse(newHex).value_or(engine::Color::black());
}

std::string GameManager::ConvertColorToHex(const engine::Color32& color) { return engine::HexColor::format(color); }
