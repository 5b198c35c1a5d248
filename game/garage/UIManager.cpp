#include "game/garage/UIManager.h"

#include "game/core/LevelGM.h"
#include "game/core/SceneLoadingmanager.h"

void UIManager::EnterTrafficMode() {
    isFreeRide = true;
    SceneLoadingmanager::Instance().LoadWorldScene(SceneLoadingmanager::PlayMode::trafficMode);
}

void UIManager::EnterFreeMode() {
    isFreeRide = true;
    LevelGM::modeIndex = -2; // no challenge offered when the world begins
    SceneLoadingmanager::Instance().LoadWorldScene(SceneLoadingmanager::PlayMode::freeMode);
}
