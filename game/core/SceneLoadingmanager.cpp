/*
 * Holds what must outlast a world load: GameManager::awake() reads _playMode and bikePosition from
 * here when the new world starts. Both LoadWorldScene() forms therefore write their field before
 * LoadWorld() runs.
 */
#include "game/core/SceneLoadingmanager.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"
#include "game/core/GameManager.h"
#include "game/save/Currency.h"
#include "game/save/PrefKeys.h"

void SceneLoadingmanager::awake() { engine::dontDestroyOnLoad(gameObject()); }

void SceneLoadingmanager::LoadWorldScene(PlayMode playMode) {
    _playMode = playMode;
    LoadWorld();
}

void SceneLoadingmanager::LoadWorldScene() {
    // Taken now, from the bike's place in the running world, because the reload discards that
    // world.
    bikePosition = GameManager::Instance().FindNearestSpawnpoint().position();
    invoke("LoadWorld", 0.2f, [this] { LoadWorld(); });
}

void SceneLoadingmanager::LoadWorld() { engine::Engine::current().scenes().loadScene("Freeroam"); }

float SceneLoadingmanager::CalculateProgress(bool missionComplete) {
    engine::PreferenceStore& prefs = engine::ServiceRegistry::current().preferences();
    currentMissionsWins = prefs.getInt(PrefKeys::LvlProgression, 0);
    if (missionComplete) {
        currentMissionsWins = SaturatingAdd(currentMissionsWins, 1);
        prefs.setInt(PrefKeys::LvlProgression, currentMissionsWins);
    }
    // Leaves early on a zero maximum, which would otherwise divide by zero. The division drops
    // fractions: 7 wins of 60 give 700 / 60 = 11.
    if (currentMissionsWins < 1 || maxMissionWins == 0) return 0.0f;
    // 64-bit so that a huge stored count cannot overflow the product.
    return static_cast<float>(static_cast<std::int64_t>(currentMissionsWins) * 100 / maxMissionWins);
}
