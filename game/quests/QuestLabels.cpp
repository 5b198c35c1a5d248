/*
 * Maps a challenge type to its label text and tells course types from spot types.
 */
#include "game/quests/QuestLabels.h"

std::string QuestTypeLabel(QuestType type) {
    switch (type) {
    case QuestType::TimeTrial: return "Time Trail";
    case QuestType::Parcour: return "Parkour";
    case QuestType::StreetX: return "Street X";
    case QuestType::DriftX: return "Drift X";
    case QuestType::SpeedCamera: return "Speed Camera";
    case QuestType::JumpX: return "Jump X";
    }
    return {};
}

// Speed cameras and jumps give false, as does a new type until it is added here.
bool IsCourseType(QuestType type) {
    return type == QuestType::TimeTrial || type == QuestType::Parcour || type == QuestType::StreetX ||
           type == QuestType::DriftX;
}
