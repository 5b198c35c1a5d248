#pragma once
// The social-platform SDK as the game sees it: initialise once, then report app activations.
// The service registry holds the back-end in use; the desktop one only logs.
#include <functional>

namespace engine {

class SocialPlatform {
public:
    virtual ~SocialPlatform() = default;
    virtual bool isInitialized() const = 0;
    // `onInitComplete` runs when initialisation ends (successfully or not); `onGameShown` tells
    // whether the SDK's own screens have left the game visible.
    virtual void init(std::function<void()> onInitComplete, std::function<void(bool shown)> onGameShown) = 0;
    virtual void activateApp() = 0;
};

} // namespace engine
