#pragma once
// The helps bought during a run (extra seconds, the next checkpoint) cost one gold each: taken
// and stored at once when there is any, and nothing happens without it.
#include "game/save/SaveSystem.h"

inline bool SpendOneGold() {
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    if (saves.currency_gold <= 0) return false;
    saves.currency_gold -= 1;
    SaveSystem::SaveData(saves);
    return true;
}
