/*
 * Hands the chosen level to the world through LevelGM's static fields, which are set before the
 * scene is loaded.
 */
#include "game/garage/GarageLevelButton.h"

#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "game/core/LevelGM.h"
#include "game/garage/UIManager.h"

void GarageLevelButton::SetLevelIndex() {
    LevelGM::currentLevel = levelIndex;
    LevelGM::questType = questType;
    LevelGM::modeIndex = 1;
    UIManager::isFreeRide = false; // a career series begins
    engine::Transform* list = transform().parent();
    // The series is as long as the list has buttons.
    LevelGM::maxLevel = list ? static_cast<std::int32_t>(list->childCount()) : 1;
    engine::Engine::current().scenes().loadScene(2);
}
