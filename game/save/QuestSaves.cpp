/*
 * Converts challenge progress to and from JSON and answers whether a task has been won. The type
 * is stored as an integer, and the won tasks keep their order.
 */
#include "game/save/QuestSaves.h"

#include <algorithm>

#include "game/save/JsonFields.h"

QuestSaves::QuestSaves(QuestType questType, std::int32_t lvl) : type(questType), currentLvl(lvl) {}

// A linear search for the value itself, so neither the order of the list nor a repeated entry
// changes the answer.
bool QuestSaves::IsCompletedLvl(std::int32_t LvlIndex) const {
    return std::find(completedLvls.begin(), completedLvls.end(), LvlIndex) != completedLvls.end();
}

nlohmann::ordered_json QuestSaves::ToJson() const {
    return {{"type", static_cast<std::int32_t>(type)}, {"currentLvl", currentLvl}, {"completedLvls", completedLvls}};
}

QuestSaves QuestSaves::FromJson(const nlohmann::ordered_json& object) {
    const QuestSaves fresh;
    QuestSaves quest(JsonFields::EnumValue(object, "type", fresh.type),
                     JsonFields::Int(object, "currentLvl", fresh.currentLvl));
    quest.completedLvls = JsonFields::IntList(object, "completedLvls", fresh.completedLvls);
    return quest;
}
