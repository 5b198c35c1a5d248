/*
 * Offers a spot's video and retires the spot once it is paid. start() checks the saved list and
 * draws the kind, the trigger methods open and close the panel, and ShowRewardVideo() passes kind
 * and index to the ads manager. The outcome comes back by index through RewardTaken() or
 * RewardMissed(), which look the spots up in the scene.
 */
#include "game/services/GetFreeCoinsEvent.h"

#include "engine/core/SeededRandom.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/services/ServiceRegistry.h"
#include "game/core/GameManager.h"
#include "game/riding/BikeControl.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveSystem.h"
#include "game/services/Ads_Manager.h"
#include "game/ui/UI_GamePlayScene.h"

namespace {

const engine::Color kCashColor{0.25f, 0.95f, 0.35f, 1.0f};
const engine::Color kGoldColor{1.0f, 0.85f, 0.15f, 1.0f};
constexpr std::uint64_t kSpotSeed = 0x5EED'F4EEull;

// The same spots draw the same kinds for the same save, and new ones at the next world entry.
engine::SeededRandom drawFor(std::int32_t index) {
    const auto joins =
        static_cast<std::uint64_t>(engine::ServiceRegistry::current().preferences().getInt(PrefKeys::GameJoins, 0));
    // The shift keeps the entry count clear of small indices: entry 1 with index 0 mixes in
    // 0x10000, entry 0 with index 1 mixes in 1.
    return engine::SeededRandom(kSpotSeed ^ (joins << 16) ^ static_cast<std::uint64_t>(index));
}

} // namespace

std::string GetFreeCoinsEvent::amount() const {
    return "+ " + std::to_string(isCashReward ? Ads_Manager::kFreeCash : Ads_Manager::kFreeGold);
}

std::string GetFreeCoinsEvent::RewardLabel() const { return amount() + (isCashReward ? " CASH" : " GOLD"); }

void GetFreeCoinsEvent::RewardTaken(std::int32_t index) {
    // Stored before the loop, because CheckForEnableDisable() rereads the saved list and would
    // leave the spot standing otherwise.
    SaveSystem::SaveAddCheckpointReward(index);
    for (GetFreeCoinsEvent* spot : engine::findObjectsOfType<GetFreeCoinsEvent>(true))
        if (spot->index == index) spot->CheckForEnableDisable();
}

void GetFreeCoinsEvent::RewardMissed(std::int32_t index) {
    for (GetFreeCoinsEvent* spot : engine::findObjectsOfType<GetFreeCoinsEvent>())
        if (spot->index == index) spot->OfferAgain();
}

void GetFreeCoinsEvent::start() {
    rewardAdded = SaveSystem::AddCheckpointRewarded(index);
    if (rewardAdded) {
        gameObject().setActive(false);
        return;
    }
    // A draw of 0.3 is under 0.5 and gives cash; 0.5 itself gives gold.
    isCashReward = drawFor(index).unit() < kCashChance;
    if (cashIcons[0]) cashIcons[0]->setActive(isCashReward);
    if (cashIcons[1]) cashIcons[1]->setActive(!isCashReward);
    if (engine::WorldText* text = rewardText.get()) {
        text->text = amount();
        text->color = isCashReward ? kCashColor : kGoldColor;
    }
}

void GetFreeCoinsEvent::update() {
    // Scaled by frame time: a 0.02 s frame turns the icon 1.8 degrees, a full turn taking 4 s at
    // any frame rate.
    const float turn = kSpinSpeed * engine::Engine::current().time().deltaTime();
    for (const engine::Handle<engine::GameObject>& icon : cashIcons)
        if (icon) icon->transform().rotate({0.0f, turn, 0.0f});
}

bool GetFreeCoinsEvent::isRiddenBike(const engine::Collider& other) const {
    const auto* manager = engine::findObjectOfType<GameManager>();
    const BikeControl* ridden = manager ? manager->currentBike.get() : nullptr;
    // False without a manager or a current bike. The collider must sit on the bike's own object;
    // one on a child object does not count.
    return ridden && &other.gameObject() == &ridden->gameObject();
}

void GetFreeCoinsEvent::onTriggerEnter(engine::Collider& other) {
    if (!isRiddenBike(other)) return;
    // Remembered for OfferAgain(), which has no collider to test.
    bikeInside_ = true;
    if (!rewardAdded) UI_GamePlayScene::Instance().EnableDisableGetFreeCoinsPanel(true, this);
}

void GetFreeCoinsEvent::onTriggerExit(engine::Collider& other) {
    if (!isRiddenBike(other)) return;
    bikeInside_ = false;
    if (!rewardAdded) UI_GamePlayScene::Instance().EnableDisableGetFreeCoinsPanel(false, this);
}

void GetFreeCoinsEvent::OfferAgain() {
    if (!rewardAdded && bikeInside_) UI_GamePlayScene::Instance().EnableDisableGetFreeCoinsPanel(true, this);
}

bool GetFreeCoinsEvent::ShowRewardVideo() {
    if (rewardAdded) return false;
    if (!Ads_Manager::Instance().ShowFreeCoinsVideo(isCashReward, index)) return false;
    // Reached only once the video was accepted, so a refusal leaves the panels as they were.
    UI_GamePlayScene::Instance().EnableDisableWinPanel(false, 0);
    return true;
}

void GetFreeCoinsEvent::CheckForEnableDisable() {
    rewardAdded = SaveSystem::AddCheckpointRewarded(index);
    if (!rewardAdded) return;
    // Closes the panel only if it shows this spot, so another spot's offer stays open.
    if (auto* ui = engine::findObjectOfType<UI_GamePlayScene>(); ui && ui->freeCoinsEvent == this)
        ui->EnableDisableGetFreeCoinsPanel(false, nullptr);
    gameObject().setActive(false);
}
