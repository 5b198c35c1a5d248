#include "game/ui/UI_GamePlayScene.h"

#include "game/core/GameManager.h"
#include "game/riding/BikeCamera.h"
#include "game/save/Currency.h"
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
constexpr std::int32_t kTiltSteering = 1; // the settings' control method that steers by tilting the phone
}

void UI_GamePlayScene::start() {
    // The throttle, brakes and boost stay: a phone has no other way to ride.
    if (engine::GameObject* steering = steerButtons.get())
        steering->setActive(SaveSystem::CreateOrGetSettingsSaves().controlMethod != kTiltSteering);
}

void UI_GamePlayScene::AddForceUp(float force) {
    if (_canControlBike) GameManager::Instance().bikeCamera->BikeAccelForward(force);
}

void UI_GamePlayScene::AddForceDown(float force) {
    if (_canControlBike) GameManager::Instance().bikeCamera->BikeAccelBack(force);
}

void UI_GamePlayScene::AddForceSteer(float force) {
    if (_canControlBike) GameManager::Instance().bikeCamera->BikeSteer(force);
}

void UI_GamePlayScene::AddBrakeForce(bool handbreak) {
    if (_canControlBike) GameManager::Instance().bikeCamera->BikeHandBrake(handbreak);
}

engine::Routine UI_GamePlayScene::AddInAirBonus(float amount) {
    // Truncated toward zero; an absurd flight cannot overflow the conversion.
    double whole = std::isfinite(amount) ? std::clamp<double>(amount, INT32_MIN, INT32_MAX) : 0.0;
    std::int32_t cash = static_cast<std::int32_t>(whole);
    lastInAirBonus = cash;
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.currency_dollars = SaturatingAdd(saves.currency_dollars, cash);
    SaveSystem::SaveData(saves);
    co_return;
}
