#include "game/core/Initialization.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "game/save/PrefKeys.h"

void Initialization::start() {
    engine::ServiceRegistry::current().preferences().setInt(PrefKeys::RateUsShow, 1);
    engine::Engine::current().scenes().loadScene("MainGarage");
}
