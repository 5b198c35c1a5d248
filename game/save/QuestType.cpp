/*
 * Turns a challenge type into text that PrefKeys::GameMatches builds keys from, so changing a name
 * points its counter at another key.
 */
#include "game/save/QuestType.h"

std::string QuestTypeName(QuestType type) {
    switch (type) {
    case QuestType::TimeTrial: return "TimeTrial";
    case QuestType::Parcour: return "Parcour";
    case QuestType::StreetX: return "StreetX";
    case QuestType::DriftX: return "DriftX";
    case QuestType::SpeedCamera: return "SpeedCamera";
    case QuestType::JumpX: return "JumpX";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}
