#include "engine/services/LocalAdsService.h"

#include "engine/core/Log.h"

namespace engine {

// The key is configuration, not news: the line only says that initialisation happened.
void LocalAdsService::init(const std::string&) { Log::info("ads (local): initialised"); }

void LocalAdsService::showRewardedVideo(const std::string& placementName) {
    Log::info(std::string("ads (local): ") + kNoVideoReady + " for " + placementName);
    if (events_.showFailed) events_.showFailed(kNoVideoReady);
}

} // namespace engine
