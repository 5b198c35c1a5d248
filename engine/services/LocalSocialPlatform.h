#pragma once
// The desktop stand-in for the social-platform SDK: initialises at once and logs every call.
#include "engine/services/SocialPlatform.h"

namespace engine {

class LocalSocialPlatform : public SocialPlatform {
public:
    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> onInitComplete, std::function<void(bool shown)> onGameShown) override;
    void activateApp() override;
    int activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
};

} // namespace engine
