#pragma once
// A free-coin spot in the world: it offers a rewarded video that pays 500 cash or 1 gold, once for
// good. Riding in opens the ride interface's free-coins panel, riding out closes it; the kind is
// drawn when the spot starts and shown above it as "+ 500" or "+ 1" with its icon.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/WorldText.h"

#include <array>
#include <cstdint>
#include <string>

class GetFreeCoinsEvent : public engine::Component {
public:
    static constexpr float kCashChance = 0.5f;
    static constexpr float kSpinSpeed = 90.0f; // degrees a second

    std::int32_t index = 0; // the spot's entry in the saved list of taken rewards
    bool isCashReward = true;
    bool rewardAdded = false;
    engine::Handle<engine::WorldText> rewardText;
    std::array<engine::Handle<engine::GameObject>, 2> cashIcons; // cash, gold

    // The spot of `index` was paid: stored as taken, and every spot of that index goes.
    static void RewardTaken(std::int32_t index);
    // The video for the spot of `index` closed unpaid.
    static void RewardMissed(std::int32_t index);

    // Taken already, or the kind drawn (once: shown again later, the spot keeps it).
    void start() override;
    void update() override; // the icon turns
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDisable() override { bikeInside_ = false; }

    // The watch button of the panel: asks for the video; false when none was ready (the spot
    // stays offered).
    bool ShowRewardVideo();
    // What the spot pays, as its offer says it: "+ 500 CASH" or "+ 1 GOLD".
    std::string RewardLabel() const;
    // Taken: the spot goes, and its offer with it if the panel shows it.
    void CheckForEnableDisable();
    // Its video closed unpaid: a bike still standing in the spot is offered it again.
    void OfferAgain();

private:
    bool isRiddenBike(const engine::Collider& other) const;
    std::string amount() const; // "+ 500" or "+ 1"

    bool bikeInside_ = false;
};
