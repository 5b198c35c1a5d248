#pragma once
// The part every level record of a challenge type shares: the level it belongs to and its tasks,
// with the checks against the saved progress. Each type's record adds its own fields.
#include "game/save/QuestSaves.h"

#include <algorithm>
#include <cstdint>
#include <vector>

template <QuestType Type, class Task> struct QuestDataFamily {
    using Tasks = Task;
    static constexpr QuestType kType = Type;

    QuestType questType = Type;
    std::int32_t targetLvl = 0;
    bool addTrickBonus = false; // authored; nothing reads it
    std::vector<Task> tasks;
    // Where this level's own tasks begin: the positions before it hold the earlier levels' tasks.
    std::int32_t firstOwnTask = 0;

    bool IsAwailable(std::int32_t _currentLvl) const { return _currentLvl == targetLvl; }

    void MarkTheCompletedLvls(const QuestSaves& save) {
        for (std::size_t i = 0; i < tasks.size(); ++i)
            tasks[i].completed = save.IsCompletedLvl(static_cast<std::int32_t>(i));
    }

    bool IsLvlComplete() const {
        return std::all_of(tasks.begin(), tasks.end(), [](const Task& task) { return task.completed; });
    }
};
