#pragma once
// Progress in one challenge type: its current level and the tasks won, in the order won.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/save/QuestType.h"

struct QuestSaves {
    QuestType type;
    std::int32_t currentLvl;
    std::vector<std::int32_t> completedLvls;

    // Levels count from 1, so an entry read without one starts at the first level.
    QuestSaves() : QuestSaves(QuestType::TimeTrial, 1) {}
    QuestSaves(QuestType questType, std::int32_t lvl);

    bool IsCompletedLvl(std::int32_t LvlIndex) const;

    bool operator==(const QuestSaves&) const = default;

    nlohmann::ordered_json ToJson() const;
    static QuestSaves FromJson(const nlohmann::ordered_json& object);
};
