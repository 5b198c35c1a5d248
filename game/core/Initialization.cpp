/*
 * start() sets the rate-us preference and loads the garage, while the static ApplyStoredQuality()
 * needs no component and hands the stored settings to the quality service.
 */
#include "game/core/Initialization.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"

void Initialization::start() {
    engine::ServiceRegistry::current().preferences().setInt(PrefKeys::RateUsShow, 1);
    engine::Engine::current().scenes().loadScene("MainGarage");
}

void Initialization::ApplyStoredQuality() {
    engine::ServiceRegistry& services = engine::ServiceRegistry::current();
    const bool stored = services.preferences().hasKey(PrefKeys::SettingsSaves);
    // Asks for the key first, since a record created here would make a FrameRateKeeper built later
    // skip its measuring.
    const SettingsSaves settings = stored ? SaveSystem::CreateOrGetSettingsSaves() : SettingsSaves();
    services.quality().setQualityLevel(settings.qualityLevel);
    // A scale of zero or less leaves the current render scale alone.
    if (settings.renderScale > 0.0f) services.quality().setRenderScale(settings.renderScale);
}
