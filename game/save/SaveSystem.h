#pragma once
// Reads and writes the two saved records in the preference store. There is no cache: every
// operation parses the stored text afresh and, when it changes something, writes the whole
// record back, so a returned record is a detached copy.
#include <cstdint>
#include <optional>
#include <string>

#include "game/save/BikeSaves.h"
#include "game/save/BikeUpgradeSaves.h"
#include "game/save/BikeUpgradeStatistics.h"
#include "game/save/ControlSaves.h"
#include "game/save/QuestSaves.h"
#include "game/save/QuestType.h"
#include "game/save/SaveData.h"
#include "game/save/SettingsSaves.h"
#include "game/save/UpgradeParts.h"

class SaveSystem {
public:
    SaveSystem() = delete;

    // A stored record that does not read back whole (text that is no JSON object, a field missing,
    // unreadable or out of range, an unknown field) is kept under "<key>.damaged" and replaced by the
    // record of the last good copy of the store when that one is whole, else by what could be read,
    // else by a fresh record: a broken save never costs the game, and its text is never lost.
    static ::SaveData CreateOrGetSaves();
    static SettingsSaves CreateOrGetSettingsSaves();
    static void SaveData(const ::SaveData& saves);
    static void SaveSettingsData(const SettingsSaves& saves);
    // The controls record, under its own key and read the same way.
    static ControlSaves CreateOrGetControlSaves();
    static void SaveControlSaves(const ControlSaves& saves);

    // Bike lookups take the last matching entry; without one they give the detached default entry.
    static BikeSaves GetLastSelectedBike();
    static BikeSaves GetBikeByIndex(std::int32_t _index);
    // `bikeUpgradeStatistics` may be null, leaving the stored statistics as they are.
    static void SavePurchasedBike(std::int32_t _index, bool _selected, bool purchased, std::int32_t cashCost,
                                  std::int32_t goldCost, const BikeUpgradeStatistics* bikeUpgradeStatistics);
    // The statistics are accepted for the callers' sake and not stored.
    static void SaveSelectdBike(std::int32_t _index, const BikeUpgradeStatistics* bikeUpgradeStatistics);
    static void SaveBikeColor(bool isBody, const std::string& hashCode, std::int32_t index);

    // Asking for a (part, bike) pair the first time stores a fresh entry for it.
    static BikeUpgradeSaves GetBikeUpgradeSettings(UpgradeParts partType, std::int32_t index);
    static void SaveBikeUpgrades(UpgradeParts partType, std::int32_t lvl, std::int32_t maxLvl, std::int32_t price,
                                 std::int32_t index);

    // Quest and checkpoint lookups take the first matching entry.
    static std::optional<QuestSaves> GetQuestSavesByType(QuestType type);
    static void SaveCompleteQuest(QuestType type, std::int32_t questIndex);
    static void UpdateLvl(QuestType type);
    // Has the checkpoint's reward been taken?
    static bool AddCheckpointRewarded(std::int32_t index);
    static void SaveAddCheckpointReward(std::int32_t index);
};
