/*
 * Builds the career list in awake by copying the button template, and works out how many tasks the
 * series can offer. tasksPerType must be set before awake runs, or no button is made.
 */
#include "game/garage/InstatiateBtn.h"

#include "engine/ui/Text.h"
#include "game/garage/GarageLevelButton.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/QuestLabels.h"

#include <algorithm>
#include <limits>

namespace {

template <class Levels> std::size_t fewestTasks(const Levels& levels, std::size_t fewest) {
    for (const auto& level : levels) fewest = std::min(fewest, level.tasks.size());
    return fewest;
}

} // namespace

// The shortest level decides: levels with 5, 4, 6 and 3 tasks give 3.
std::int32_t InstatiateBtn::CareerTasks(const QuestCatalogue& catalogue) {
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    fewest = fewestTasks(catalogue.timerQuestData, fewest);
    fewest = fewestTasks(catalogue.parcourQuestData, fewest);
    fewest = fewestTasks(catalogue.streetXQuestData, fewest);
    fewest = fewestTasks(catalogue.driftXQuestData, fewest);
    // A type without levels would not lower the minimum, and its buttons would name tasks that do
    // not exist, so the series is then empty.
    const bool everyTypeAuthored = !catalogue.timerQuestData.empty() && !catalogue.parcourQuestData.empty() &&
                                   !catalogue.streetXQuestData.empty() && !catalogue.driftXQuestData.empty();
    return everyTypeAuthored ? static_cast<std::int32_t>(fewest) : 0;
}

void InstatiateBtn::awake() {
    for (std::int32_t task = 0; task < tasksPerType; ++task)
        for (QuestType type : kCareerOrder) {
            engine::GameObject& copy = prefBtn.instantiate(*list);
            copy.setName("SetLevelIndex:" + QuestTypeName(type) + ":" + std::to_string(task));
            // A template that already carries the component keeps it, so no copy gets a second
            // one.
            GarageLevelButton* button = copy.getComponent<GarageLevelButton>();
            if (!button) button = &copy.addComponent<GarageLevelButton>();
            button->levelIndex = task;
            button->questType = type;
            for (engine::Text* label : copy.getComponentsInChildren<engine::Text>(true))
                label->setText(QuestTypeLabel(type) + " " + std::to_string(task + 1));
        }
}
