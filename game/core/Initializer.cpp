/*
 * Brings the social platform up once and reports the app's activation, either at once when the
 * platform is already running or from the callback that init() is given.
 */
#include "game/core/Initializer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/services/SocialPlatform.h"

void Initializer::awake() {
    engine::SocialPlatform& platform = engine::ServiceRegistry::current().social();
    if (platform.isInitialized()) {
        ReportActivation();
        return;
    }
    platform.init(
        [] {
            // This callback receives no result, so the platform itself is asked whether it came
            // up.
            if (engine::ServiceRegistry::current().social().isInitialized()) ReportActivation();
            else engine::Log::warning("Social SDK: initialisation failed");
        },
        [](bool shown) { engine::Engine::current().time().setTimeScale(shown ? 1.0f : 0.0f); });
    engine::Log::info("Social SDK: initialised");
}

void Initializer::ReportActivation() {
    engine::ServiceRegistry::current().social().activateApp();
    engine::Log::info("Social SDK: app activated");
}
