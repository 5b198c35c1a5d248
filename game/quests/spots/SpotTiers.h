#pragma once
// Settles a spot result against the current level's tiers: every tier it reaches is a win of its
// own, paid at that tier's reward. A win may move the level on, so the level is looked up again
// at every step. Returns the last reward paid, 0 when no tier was reached.
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

#include <cstdint>

template <class Level, class Reaches> std::int32_t SettleTiers(QuestType type, Level* QuestsManager::* current,
                                                               const Quest* marker, std::int32_t& questIndex,
                                                               Reaches reaches) {
    QuestsManager& quests = QuestsManager::Instance();
    std::int32_t reward = 0;
    for (std::size_t i = 0; quests.*current && i < (quests.*current)->rewards.size(); ++i) {
        const auto tier = (quests.*current)->rewards[i];
        if (!reaches(tier)) continue;
        reward = static_cast<std::int32_t>(tier.reward);
        if (marker) questIndex = marker->questIndex;
        quests.SaveCompletedLvl(type, questIndex, true, reward);
    }
    return reward;
}
