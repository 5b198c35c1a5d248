/*
 * On release of M, adds the gift to both currencies of the saves, provided the testers' keys are
 * enabled.
 */
#include "game/dev/DeveloperMoney.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "game/save/Currency.h"
#include "game/save/SaveSystem.h"

void DeveloperMoney::update() {
    if (!engine::ServiceRegistry::current().developer().testersKeys) return;
    if (!engine::Engine::current().input().getKeyUp("M")) return;
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    // The saturating sum keeps a nearly full balance from overflowing.
    saves.currency_dollars = SaturatingAdd(saves.currency_dollars, kGift);
    saves.currency_gold = SaturatingAdd(saves.currency_gold, kGift);
    SaveSystem::SaveData(saves);
    engine::Log::info("monney added");
}
