#include "game/core/Initializer.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/SocialPlatform.h"

void Initializer::awake() {
    engine::SocialPlatform& platform = engine::SocialPlatform::current();
    if (platform.isInitialized()) {
        ReportActivation();
        return;
    }
    platform.init(
        [] {
            if (engine::SocialPlatform::current().isInitialized()) ReportActivation();
            else engine::Log::warning("Social SDK: initialisation failed");
        },
        [](bool shown) { engine::Engine::current().time().setTimeScale(shown ? 1.0f : 0.0f); });
    engine::Log::info("Social SDK: initialised");
}

void Initializer::ReportActivation() {
    engine::SocialPlatform::current().activateApp();
    engine::Log::info("Social SDK: app activated");
}
