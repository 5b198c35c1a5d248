/*
 * Loads the saves for each payment and writes them back only after taking gold.
 */
#include "game/quests/InRunHelp.h"

#include "game/save/SaveSystem.h"

bool InRunHelp::Pay() {
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    if (saves.currency_gold <= 0) return false;
    saves.currency_gold -= 1;
    SaveSystem::SaveData(saves);
    return true;
}
