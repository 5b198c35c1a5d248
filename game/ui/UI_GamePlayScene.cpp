#include "game/ui/UI_GamePlayScene.h"

#include "game/save/Currency.h"
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

engine::Routine UI_GamePlayScene::AddInAirBonus(float amount) {
    // Truncated toward zero; an absurd flight cannot overflow the conversion.
    double whole = std::isfinite(amount) ? std::clamp<double>(amount, INT32_MIN, INT32_MAX) : 0.0;
    std::int32_t cash = static_cast<std::int32_t>(whole);
    lastInAirBonus = cash;
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.currency_dollars = SaturatingAdd(saves.currency_dollars, cash);
    SaveSystem::SaveData(saves);
    co_return;
}
