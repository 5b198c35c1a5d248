#pragma once
// The screen of the local video back-end: a full-screen card, drawn over every other canvas, that
// stands for the rewarded video while one plays: what it is for, the seconds left, and a close
// button. It lives on the card's canvas, which survives scene loads, and advances its back-end's
// clock in real time each frame (the game's time stands still while a video plays).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

class LocalAdsService;

class LocalVideoPlayer : public Component {
public:
    static constexpr const char* kLayoutFile = "ui/video.json";
    static constexpr const char* kCloseOperation = "CloseVideo";

    // Builds the card from its layout in the running engine's active scene, hidden.
    static LocalVideoPlayer& create(LocalAdsService& ads);

    void update() override;
    void forget() { ads_ = nullptr; } // the back-end is going

private:
    void show();

    LocalAdsService* ads_ = nullptr;
    Handle<GameObject> card_;
    Handle<Text> placement_;
    Handle<Text> countdown_;
};

} // namespace engine
