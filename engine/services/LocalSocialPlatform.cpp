/*
 * Finishes initialisation within the init() call: the flag is set first, then onGameShown(true)
 * runs and onInitComplete last, so both callbacks already find the platform initialised.
 */
#include "engine/services/LocalSocialPlatform.h"

#include "engine/core/Log.h"

namespace engine {

void LocalSocialPlatform::init(std::function<void()> onInitComplete, std::function<void(bool shown)> onGameShown) {
    initialized_ = true;
    Log::info("social platform (local): initialised");
    if (onGameShown) onGameShown(true);
    if (onInitComplete) onInitComplete();
}

void LocalSocialPlatform::activateApp() {
    ++activations_;
    Log::info("social platform (local): app activated");
}

} // namespace engine
