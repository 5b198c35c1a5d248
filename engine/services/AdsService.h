#pragma once
// The advertising mediation SDK as the game sees it: rewarded videos shown for a placement name,
// and the SDK's events about them. The service registry holds the back-end in use.
#include <functional>
#include <string>

namespace engine {

class AdsService {
public:
    // What the SDK reports about rewarded videos; any of them may be left empty.
    struct Events {
        std::function<void()> opened;
        std::function<void()> started;
        std::function<void()> closed;
        std::function<void()> ended;
        std::function<void(bool available)> availabilityChanged;
        std::function<void(const std::string& placementName)> rewarded; // watched to the end
        std::function<void(const std::string& error)> showFailed;
    };

    virtual ~AdsService() = default;
    virtual void init(const std::string& appKey) = 0;
    virtual void setEvents(Events events) = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(const std::string& placementName) = 0;
    // The application went to the background (true) or came back.
    virtual void setPaused(bool paused) = 0;
};

} // namespace engine
