/*
 * Shows the state of the local ads back-end on a card and drives that back-end's clock. Each frame
 * update() advances the clock first and then reads what is playing, so the card follows in the
 * same frame; the close button goes straight to the back-end. After forget() both do nothing.
 */
#include "engine/services/LocalVideoPlayer.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/LocalAdsService.h"
#include "engine/ui/LayoutBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

LocalVideoPlayer& LocalVideoPlayer::create(LocalAdsService& ads) {
    // The button outlives neither the player nor, through it, the back-end.
    auto made = std::make_shared<Handle<LocalVideoPlayer>>();
    UiOperations operations;
    // The button is wired before the player exists, so it shares a handle that is still empty here
    // and is filled once the layout is built.
    operations.add(kCloseOperation, [made] {
        if (LocalVideoPlayer* player = made->get(); player && player->ads_) player->ads_->closeVideo();
    });
    const UiLayout layout = LayoutBuilder::build(Engine::current().scenes().activeScene(), kLayoutFile, operations);
    auto& player = layout.canvas().addComponent<LocalVideoPlayer>();
    *made = player;
    player.ads_ = &ads;
    player.card_ = layout.object("videoCard");
    player.placement_ = layout.get<Text>("videoPlacement");
    player.countdown_ = layout.get<Text>("videoCountdown");
    player.card_->setActive(false);
    dontDestroyOnLoad(layout.canvas());
    return player;
}

void LocalVideoPlayer::update() {
    if (!ads_) return;
    ads_->advance(Engine::current().time().unscaledDeltaTime());
    show();
}

void LocalVideoPlayer::show() {
    const std::optional<LocalAdsService::Playing>& playing = ads_->playing();
    if (card_) card_->setActive(playing.has_value());
    if (!playing) return;
    if (placement_) placement_->setText(playing->placementName);
    // Rounded up: 4.2 seconds left show as 5, and 0 appears only when no time is left.
    const float left = LocalAdsService::kVideoSeconds - playing->elapsed;
    if (countdown_) countdown_->setText(std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f)))));
}

} // namespace engine
