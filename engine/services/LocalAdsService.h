#pragma once
// The desktop stand-in for the advertising SDK: no video is ever ready, so a request to show one
// fails at once for that reason. Every request is logged.
#include "engine/services/AdsService.h"

namespace engine {

class LocalAdsService : public AdsService {
public:
    static constexpr const char* kNoVideoReady = "no video ready";

    void init(const std::string& appKey) override;
    void setEvents(Events events) override { events_ = std::move(events); }
    bool isRewardedVideoAvailable() const override { return false; }
    void showRewardedVideo(const std::string& placementName) override;
    void setPaused(bool) override {} // nothing plays, so nothing waits

private:
    Events events_;
};

} // namespace engine
