/*
 * Spins a coin and pays out its gold when the ridden bike enters the trigger. That entry swaps the
 * coin for the reward, fades the label in, starts TurnOff() to clear everything away, and then
 * adds the gold to the save and tells the interface. collected_ guards the whole sequence.
 */
#include "game/quests/props/GetGold.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"
#include "engine/ui/Tweener.h"
#include "game/core/GameManager.h"
#include "game/save/Currency.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UI_GamePlayScene.h"

void GetGold::update() {
    if (!coin) return;
    coin->transform().rotate({0.0f, kSpinSpeed * engine::Engine::current().time().deltaTime(), 0.0f});
}

void GetGold::onTriggerEnter(engine::Collider& other) {
    // Only the ridden bike collects, and only once: traffic driving through, or the rider coming
    // back while the label still shows, would otherwise be paid again.
    if (collected_) return;
    // With no current bike nobody can collect. Objects are compared by address, so another bike
    // does not count.
    const BikeControl* ridden = GameManager::Instance().currentBike.get();
    if (!ridden || &other.gameObject() != &ridden->gameObject()) return;
    collected_ = true;
    if (coin) coin->setActive(false);
    if (goldReward) goldReward->setActive(true);
    fadeLabel(1.0f, kLabelFadeIn);
    startRoutine(TurnOff());
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    // The sum stops at the type's limit instead of wrapping round, so a very rich player loses
    // nothing.
    saves.currency_gold = SaturatingAdd(saves.currency_gold, kGold);
    SaveSystem::SaveData(saves);
    UI_GamePlayScene::Instance().AddMoneyReward(kGold, true);
}

engine::Routine GetGold::TurnOff() {
    co_await engine::WaitForSeconds(kShownBeforeOff);
    fadeLabel(0.0f, kLabelFadeOut);
    if (goldReward) goldReward->setActive(false);
    co_await engine::WaitForSeconds(kLastWait);
    engine::destroy(gameObject());
}

void GetGold::fadeLabel(float alpha, float duration) {
    engine::WorldText* label = goldText.get();
    if (!label) return;
    label->gameObject().setActive(true);
    // The tween runs on after this call, so it holds a handle and tests it on each use in case the
    // label is destroyed midway.
    engine::Handle<engine::WorldText> held = *label;
    gameObject().scene().ensureService<engine::Tweener>().to([held] { return held ? held->color.a : 0.0f; },
                                                             [held](float value) {
                                                                 if (held) held->color.a = value;
                                                             },
                                                             alpha, duration, label);
}
