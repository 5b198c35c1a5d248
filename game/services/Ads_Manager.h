#pragma once
// The one component that talks to the advertising SDK: it initialises it, asks it for rewarded
// videos (a doubled win, free coins), stops the game while one plays and pays the reward when the
// SDK says it was watched to the end. It lives from the launch scene on, across scene loads.
//
// A reward belongs to the video it was asked for: each request sets what its video pays, a free
// coin spot counts as taken only once its video has paid, and a request that finds no video
// ready leaves everything as it was.
#include "engine/core/Handle.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <optional>
#include <string>

class Ads_Manager : public Singleton<Ads_Manager> {
public:
    static constexpr const char* kDoubleReward = "Double_REWARD";
    static constexpr const char* kFreeCoins = "GetFreeCoins_REWARD";
    static constexpr const char* kNotLoaded = "Ad Not Loaded Yet!";
    static constexpr std::int32_t kFreeCash = 500;
    static constexpr std::int32_t kFreeGold = 1;

    std::string AppKey;
    bool getCoinsReward = false; // the pending free-coins video pays cash
    bool getGoldReward = false;  // ... or gold
    bool doubleReward = false;   // configuration: any rewarded video also doubles the last win

    // The key from configuration, kept across scene loads, the SDK initialised and its events
    // heard from now on (a video may be asked for in the very frame this manager is made).
    void awake() override;
    void onApplicationPause(bool isPaused) override;

    // Returns whether a video was asked for; with none ready, "Ad Not Loaded Yet!" is logged.
    bool ShowRewardVideo(const std::string& placement);
    // A free-coins video paying 500 cash or 1 gold; `spotIndex` names the spot it takes, if any.
    bool ShowFreeCoinsVideo(bool cash, std::optional<std::int32_t> spotIndex = std::nullopt);
    bool videoShowing() const { return videoShowing_; }

    void setupCallbacks();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent(const std::string& placementName);
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    // Pays the last win once more and shows the doubled amount on the win panel.
    void TestReward();

private:
    void StopTime();
    void ResumeTime();
    void PayFreeCoins();
    // A spot whose video ended unpaid is offered again to a bike still standing in it.
    void OfferPendingSpotAgain();

    bool videoShowing_ = false;
    bool doublePending_ = false; // a doubling video was asked for and has not paid yet
    std::optional<std::int32_t> pendingSpot_;
};
