#pragma once
// Every preference key the game uses, in one place so the writers and readers agree.
#include <cstdint>
#include <string>

#include "game/save/QuestType.h"

namespace PrefKeys {

inline constexpr const char* Saves = "Saves";
inline constexpr const char* SettingsSaves = "SettingsSaves";
inline constexpr const char* ControlSaves = "ControlSaves";
inline constexpr const char* LvlProgression = "LvlProgression";
inline constexpr const char* LevelsDone = "LevelsDone";
inline constexpr const char* RateUsShow = "RateUsShow";
inline constexpr const char* UserRatedUs = "UserRatedUs";
inline constexpr const char* SayNo = "SayNo";
inline constexpr const char* RateUs = "RateUs";
inline constexpr const char* RateUsAppStore = "RateUs_AppStore";
inline constexpr const char* GameJoins = "GAME_JOINS";

// Where unreadable record text is set aside: "<key>.damaged", then "<key>.damaged.2", ...
inline constexpr const char* DamagedSuffix = ".damaged";

// Per-level analytics counter, e.g. "GAME_MATCHESDriftX3".
inline std::string GameMatches(QuestType type, std::int32_t level) {
    return "GAME_MATCHES" + QuestTypeName(type) + std::to_string(level);
}

} // namespace PrefKeys
