#pragma once
// The challenge types. Saves store them as plain integers, so a value read back may name no
// member; it is kept as it is.
#include <array>
#include <cstdint>
#include <string>

enum class QuestType : std::int32_t {
    TimeTrial = 0,
    Parcour = 1,
    StreetX = 2,
    DriftX = 3,
    SpeedCamera = 4,
    JumpX = 5,
};

inline constexpr std::array<QuestType, 6> AllQuestTypes{
    QuestType::TimeTrial, QuestType::Parcour,     QuestType::StreetX,
    QuestType::DriftX,    QuestType::SpeedCamera, QuestType::JumpX,
};

// The member name ("TimeTrial", ...), or the number in decimal for a value that names no member.
std::string QuestTypeName(QuestType type);
