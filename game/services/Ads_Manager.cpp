#include "game/services/Ads_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AdsService.h"
#include "engine/services/ServiceRegistry.h"
#include "game/garage/UIManager.h"
#include "game/quests/QuestsManager.h"
#include "game/save/Currency.h"
#include "game/save/SaveSystem.h"
#include "game/services/GetFreeCoinsEvent.h"
#include "game/services/ServiceKeys.h"
#include "game/ui/UI_GamePlayScene.h"

namespace {

engine::AdsService& sdk() { return engine::ServiceRegistry::current().ads(); }

} // namespace

void Ads_Manager::awake() {
    claimInstance();
    AppKey = ServiceKeys::get().adsAppKey;
    engine::dontDestroyOnLoad(gameObject());
    sdk().init(AppKey);
    engine::Log::info("ads: integration validated for the rewarded-video unit");
    // The screen stays on for the whole run: the window switches the sleep timeout off when it
    // opens (engine/input/Window), on every platform.
    setupCallbacks();
}

void Ads_Manager::onApplicationPause(bool isPaused) { sdk().setPaused(isPaused); }

void Ads_Manager::setupCallbacks() {
    // The SDK outlives scenes and may outlive this manager: each handler asks whether it is still there.
    const engine::Handle<Ads_Manager> self(this);
    const auto to = [self](void (Ads_Manager::*handler)()) {
        return [self, handler] {
            if (Ads_Manager* manager = self.get()) (manager->*handler)();
        };
    };
    engine::AdsService::Events events;
    events.opened = to(&Ads_Manager::RewardedVideoAdOpenedEvent);
    events.started = to(&Ads_Manager::RewardedVideoAdStartedEvent);
    events.closed = to(&Ads_Manager::RewardedVideoAdClosedEvent);
    events.ended = to(&Ads_Manager::RewardedVideoAdEndedEvent);
    events.availabilityChanged = [self](bool available) {
        if (Ads_Manager* manager = self.get()) manager->RewardedVideoAvailabilityChangedEvent(available);
    };
    events.rewarded = [self](const std::string& placementName) {
        if (Ads_Manager* manager = self.get()) manager->RewardedVideoAdRewardedEvent(placementName);
    };
    events.showFailed = [self](const std::string& error) {
        if (Ads_Manager* manager = self.get()) manager->RewardedVideoAdShowFailedEvent(error);
    };
    sdk().setEvents(std::move(events));
}

bool Ads_Manager::ShowRewardVideo(const std::string& placement) {
    engine::AdsService& ads = sdk();
    if (!ads.isRewardedVideoAvailable()) {
        engine::Log::info(kNotLoaded);
        return false;
    }
    // What this video pays is settled now: a free-coins kind left from an unwatched video goes.
    if (placement != kFreeCoins) {
        getCoinsReward = getGoldReward = false;
        pendingSpot_.reset();
    }
    doublePending_ = placement == kDoubleReward;
    ads.showRewardedVideo(placement);
    return true;
}

bool Ads_Manager::ShowFreeCoinsVideo(bool cash, std::optional<std::int32_t> spotIndex) {
    if (!sdk().isRewardedVideoAvailable()) {
        engine::Log::info(kNotLoaded);
        return false;
    }
    getCoinsReward = cash;
    getGoldReward = !cash;
    pendingSpot_ = spotIndex;
    return ShowRewardVideo(kFreeCoins);
}

void Ads_Manager::StopTime() {
    videoShowing_ = true;
    engine::Engine::current().time().setTimeScale(0.0f);
}

// Back to how the game stood: still while the pause menu is up (it was opened before the video,
// or behind it), else at normal speed.
void Ads_Manager::ResumeTime() {
    videoShowing_ = false;
    const auto* ui = engine::findObjectOfType<UI_GamePlayScene>();
    const bool paused = ui && ui->pousePanel && ui->pousePanel->activeSelf();
    engine::Engine::current().time().setTimeScale(paused ? 0.0f : 1.0f);
}

void Ads_Manager::RewardedVideoAdOpenedEvent() { StopTime(); }
void Ads_Manager::RewardedVideoAdStartedEvent() { StopTime(); }
void Ads_Manager::RewardedVideoAdClosedEvent() {
    ResumeTime();
    // Unpaid so far; should the rewarded event still come after this one, it pays all the same.
    OfferPendingSpotAgain();
}

void Ads_Manager::OfferPendingSpotAgain() {
    if (pendingSpot_) GetFreeCoinsEvent::RewardMissed(*pendingSpot_);
}
void Ads_Manager::RewardedVideoAdEndedEvent() { ResumeTime(); }

void Ads_Manager::RewardedVideoAvailabilityChangedEvent(bool available) {
    engine::Log::info(std::string("ads: a rewarded video is ") + (available ? "available" : "not available"));
}

void Ads_Manager::RewardedVideoAdShowFailedEvent(const std::string& error) {
    ResumeTime();
    engine::Log::warning("ads: showing the video failed: " + error);
    OfferPendingSpotAgain(); // nothing was shown, so the spot is still the player's to take
}

void Ads_Manager::RewardedVideoAdRewardedEvent(const std::string& placementName) {
    engine::Log::info("ads: rewarded for " + placementName);
    // One doubling per video asked for, however often the SDK says so.
    if ((placementName == kDoubleReward && doublePending_) || doubleReward) TestReward();
    if (placementName != kFreeCoins && !getCoinsReward && !getGoldReward) return;
    PayFreeCoins();
}

void Ads_Manager::TestReward() {
    const auto* quests = engine::findObjectOfType<QuestsManager>();
    const std::int32_t lastReward = quests ? quests->lastReward : 0; // no world, no win to double
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.currency_dollars = SaturatingAdd(saves.currency_dollars, lastReward);
    SaveSystem::SaveData(saves);
    // The win was counted when its panel first showed: the doubled amount only changes what it says.
    if (auto* ui = engine::findObjectOfType<UI_GamePlayScene>()) {
        ui->UpdateRewardText(SaturatingAdd(lastReward, lastReward));
        ui->PlayerDoubleRewarded();
    }
    doubleReward = false;
    doublePending_ = false;
}

void Ads_Manager::PayFreeCoins() {
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    if (getCoinsReward) saves.currency_dollars = SaturatingAdd(saves.currency_dollars, kFreeCash);
    if (getGoldReward) saves.currency_gold = SaturatingAdd(saves.currency_gold, kFreeGold);
    SaveSystem::SaveData(saves);
    if (pendingSpot_) GetFreeCoinsEvent::RewardTaken(*pendingSpot_);
    if (auto* menu = engine::findObjectOfType<UIManager>()) menu->ActualizeCurrencyInformation();
    if (getCoinsReward || getGoldReward)
        if (auto* ui = engine::findObjectOfType<UI_GamePlayScene>())
            ui->AddMoneyReward(getCoinsReward ? kFreeCash : kFreeGold, getGoldReward);
    getCoinsReward = getGoldReward = false;
    pendingSpot_.reset();
}
