/*
 * Keeps the progress, settings and controls records as JSON text in the preference store. Nothing
 * is cached between calls: a change reads the whole record, edits its copy and writes all of it
 * back. Reads can write too, because an absent record is created and a damaged one is repaired on
 * the spot. Bike and upgrade lookups take the last matching entry, while quest and checkpoint
 * lookups take the first.
 */
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ranges>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"
#include "game/save/Currency.h"
#include "game/save/JsonFields.h"
#include "game/save/PrefKeys.h"

namespace {

using JsonFields::Json;

engine::PreferenceStore& Store() { return engine::ServiceRegistry::current().preferences(); }

::SaveData FreshProgress() {
    ::SaveData saves(0, 0);
    // The first bike of the catalogue is owned and ridden from the start.
    saves.bikeSaves.emplace_back(0, true, true);
    // One entry per type is needed from the start, as UpdateLvl and SaveCompleteQuest change
    // existing entries and add none.
    for (const QuestType type : AllQuestTypes) saves.questSaves.emplace_back(type, 1);
    return saves;
}

// An indent of -1 writes the record on a single line, with the keys in the order ToJson lists
// them.
void StoreRecord(const char* key, const Json& record) {
    // Strings passed in by callers may hold invalid UTF-8; replace it rather than fail the write.
    Store().setString(key, record.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The first free "<key>.damaged", "<key>.damaged.2", ... so an earlier copy is never overwritten.
std::string FreeDamagedKey(const char* key) {
    const std::string base = std::string(key) + PrefKeys::DamagedSuffix;
    std::string candidate = base;
    for (int copy = 2; Store().hasKey(candidate); ++copy) candidate = base + "." + std::to_string(copy);
    return candidate;
}

// The text stored under `key` among `values`; an integer stored in a record's place reads as its digits.
std::optional<std::string> TextOf(const std::map<std::string, engine::PreferenceStore::Value>& values,
                                  const char* key) {
    // A stored number 12 becomes "12", which is JSON but not an object, so it ends up as a damaged
    // record with its digits kept.
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    return std::to_string(std::get<std::int32_t>(found->second));
}

// A record read from stored text; whole when it holds everything the text held, as it was.
template <class Record> struct Reading {
    std::optional<Record> record;
    bool whole = false;
};

template <class Record, class FromJson>
Reading<Record> Read(const std::optional<std::string>& text, const FromJson& fromJson) {
    // Absent text, text that is not JSON and JSON that is not an object all give the same result:
    // no record, and not whole.
    if (!text) return {};
    const std::optional<Json> parsed = JsonFields::Parse(*text);
    if (!parsed || !parsed->is_object()) return {};
    Record record = fromJson(*parsed);
    // Writing the record out again and comparing exposes a loss of any kind: a missing key, a
    // clamped number, a dropped list entry or a key the record does not know. It follows that once
    // ToJson gains a field, text stored without that field no longer reads as whole.
    const bool whole = JsonFields::SameContent(*parsed, record.ToJson());
    return {std::move(record), whole};
}

// The record stored under `key`, or `fresh` stored at once when there is none. A record that does
// not read back whole is damaged: its text is kept under a "<key>.damaged" key, and the game goes on
// with the record of the last good copy if that one is whole, else with what could be read, else
// with `fresh`. That record is stored at once, so the damage is said once.
template <class Record, class FromJson>
Record ReadOrCreate(const char* key, const Record& fresh, const FromJson& fromJson) {
    const std::optional<std::string> text = TextOf(Store().values(), key);
    if (!text) {
        StoreRecord(key, fresh.ToJson());
        return fresh;
    }
    Reading<Record> stored = Read<Record>(text, fromJson);
    if (stored.whole) return std::move(*stored.record);

    Reading<Record> backup = Read<Record>(TextOf(Store().backupValues(), key), fromJson);
    const std::string damagedKey = FreeDamagedKey(key);
    // The damaged text is copied to its own key before StoreRecord below overwrites the original,
    // so it is in the store under at least one key throughout.
    Store().setString(damagedKey, *text);
    Record record = fresh;
    std::string used = "a fresh record is used";
    // Only a whole backup is preferred. One that is itself incomplete is passed over for the
    // readable part of the current text, or for the fresh record when nothing was readable.
    if (backup.whole) {
        record = std::move(*backup.record);
        used = "the record of the last good copy is used";
    } else if (stored.record) {
        record = std::move(*stored.record);
        used = "what could be read of it is used";
    }
    StoreRecord(key, record.ToJson());
    // Moving the record out above leaves the optional engaged, so this test still tells a partly
    // read record from an unreadable one.
    const char* damage = stored.record ? "fields missing, unreadable or out of range" : "not a readable record";
    engine::Log::warning(std::string("saves: \"") + key + "\" is damaged (" + damage + "); its text was kept under \"" +
                         damagedKey + "\" and " + used);
    return record;
}

// Searches from the back, so the later of two matching entries wins. The pointer leads into
// `entries` and is null without a match; adding to the list may invalidate it.
template <class Entries, class Match> auto* FindLast(Entries& entries, Match match) {
    const auto found = std::ranges::find_if(entries | std::views::reverse, match);
    return found == std::ranges::rend(entries) ? nullptr : &*found;
}

template <class Entries, class Match> auto* FindFirst(Entries& entries, Match match) {
    const auto found = std::ranges::find_if(entries, match);
    return found == std::ranges::end(entries) ? nullptr : &*found;
}

// The generic parameter lets this serve bikes and checkpoints alike, and capturing by value lets
// the returned lambda outlive this call.
auto HasIndex(std::int32_t index) {
    return [index](const auto& entry) { return entry.index == index; };
}

auto HasType(QuestType type) {
    return [type](const QuestSaves& quest) { return quest.type == type; };
}

auto IsPart(UpgradeParts partType, std::int32_t bikeIndex) {
    return
        [=](const BikeUpgradeSaves& upgrade) { return upgrade.partType == partType && upgrade.bikeIndex == bikeIndex; };
}

void DeselectAll(::SaveData& saves) {
    for (BikeSaves& bike : saves.bikeSaves) bike.selected = false;
}

} // namespace

::SaveData SaveSystem::CreateOrGetSaves() {
    const ::SaveData fresh = FreshProgress();
    // A record read without some field takes it from a new game's record, so a save that lost
    // its bike list still has the first bike to ride.
    return ReadOrCreate(PrefKeys::Saves, fresh,
                        [&fresh](const Json& stored) { return ::SaveData::FromJson(stored, fresh); });
}

SettingsSaves SaveSystem::CreateOrGetSettingsSaves() {
    return ReadOrCreate(PrefKeys::SettingsSaves, SettingsSaves(0, 0.0f, 0, 0), &SettingsSaves::FromJson);
}

ControlSaves SaveSystem::CreateOrGetControlSaves() {
    return ReadOrCreate(PrefKeys::ControlSaves, ControlSaves{}, &ControlSaves::FromJson);
}

void SaveSystem::SaveControlSaves(const ControlSaves& saves) { StoreRecord(PrefKeys::ControlSaves, saves.ToJson()); }

// The whole record is replaced, so `saves` must come from a fresh read: anything stored between
// that read and this call is lost.
void SaveSystem::SaveData(const ::SaveData& saves) { StoreRecord(PrefKeys::Saves, saves.ToJson()); }

void SaveSystem::SaveSettingsData(const SettingsSaves& saves) { StoreRecord(PrefKeys::SettingsSaves, saves.ToJson()); }

BikeSaves SaveSystem::GetLastSelectedBike() {
    ::SaveData saves = CreateOrGetSaves();
    // The member pointer serves as the predicate, matching the last bike whose selected flag is
    // true. With none selected, the caller gets an unpurchased bike of index 0.
    const BikeSaves* bike = FindLast(saves.bikeSaves, &BikeSaves::selected);
    return bike ? *bike : BikeSaves();
}

BikeSaves SaveSystem::GetBikeByIndex(std::int32_t _index) {
    ::SaveData saves = CreateOrGetSaves();
    const BikeSaves* bike = FindLast(saves.bikeSaves, HasIndex(_index));
    // An unknown index also returns index 0, not the index asked for, so the result's index does
    // not show which bike was wanted.
    return bike ? *bike : BikeSaves();
}

void SaveSystem::SavePurchasedBike(std::int32_t _index, bool _selected, bool purchased, std::int32_t cashCost,
                                   std::int32_t goldCost, const BikeUpgradeStatistics* bikeUpgradeStatistics) {
    ::SaveData saves = CreateOrGetSaves();
    // The cost is widened before it is negated, because negating the lowest int32 would overflow.
    // With 800 dollars and a cost of 500, 300 remain.
    saves.currency_dollars = SaturatingAdd(saves.currency_dollars, -static_cast<std::int64_t>(cashCost));
    saves.currency_gold = SaturatingAdd(saves.currency_gold, -static_cast<std::int64_t>(goldCost));
    // Clearing comes before this bike's flag is set; the other way round would deselect the bike
    // just chosen.
    if (_selected) DeselectAll(saves);
    BikeSaves* bike = FindLast(saves.bikeSaves, HasIndex(_index));
    // The pointer is taken from emplace_back after the list has grown, so it refers to the entry's
    // final place.
    if (!bike) bike = &saves.bikeSaves.emplace_back(_index, purchased, _selected);
    bike->selected = _selected;
    bike->purchased = purchased;
    // Null statistics leave the stored values alone, or at zero for a bike just added.
    if (bikeUpgradeStatistics) bike->bikeStats = *bikeUpgradeStatistics;
    SaveData(saves);
}

void SaveSystem::SaveSelectdBike(std::int32_t _index, const BikeUpgradeStatistics* /*bikeUpgradeStatistics*/) {
    ::SaveData saves = CreateOrGetSaves();
    DeselectAll(saves);
    BikeSaves* bike = FindLast(saves.bikeSaves, HasIndex(_index));
    // Leaving before SaveData drops the deselection made on the local copy, so an unknown index
    // keeps the stored selection.
    if (!bike) return;
    bike->selected = true;
    SaveData(saves);
}

void SaveSystem::SaveBikeColor(bool isBody, const std::string& hashCode, std::int32_t index) {
    ::SaveData saves = CreateOrGetSaves();
    // An unknown index changes no colour and adds no bike; the record is then written back as it
    // was read.
    if (BikeSaves* bike = FindLast(saves.bikeSaves, HasIndex(index)))
        (isBody ? bike->colorBody : bike->colorWheels) = hashCode;
    SaveData(saves);
}

BikeUpgradeSaves SaveSystem::GetBikeUpgradeSettings(UpgradeParts partType, std::int32_t index) {
    SettingsSaves settings = CreateOrGetSettingsSaves();
    // Asking for a part that has no entry creates one with the default level and price and stores
    // it, so later calls find the same entry.
    if (const BikeUpgradeSaves* upgrade = FindLast(settings.bikeUpgrades, IsPart(partType, index))) return *upgrade;
    BikeUpgradeSaves& upgrade = settings.bikeUpgrades.emplace_back();
    upgrade.bikeIndex = index;
    upgrade.partType = partType;
    const BikeUpgradeSaves created = upgrade;
    SaveSettingsData(settings);
    return created;
}

void SaveSystem::SaveBikeUpgrades(UpgradeParts partType, std::int32_t lvl, std::int32_t maxLvl, std::int32_t price,
                                  std::int32_t index) {
    SettingsSaves settings = CreateOrGetSettingsSaves();
    // Bike index and part type together identify an entry. A missing one is added, and the three
    // values are then overwritten as given; currencies belong to the other record and are not
    // touched.
    BikeUpgradeSaves* upgrade = FindLast(settings.bikeUpgrades, IsPart(partType, index));
    if (!upgrade) {
        upgrade = &settings.bikeUpgrades.emplace_back();
        upgrade->bikeIndex = index;
        upgrade->partType = partType;
    }
    upgrade->lvl = lvl;
    upgrade->maxLvl = maxLvl;
    upgrade->priceForUpdate = price;
    SaveSettingsData(settings);
}

std::optional<QuestSaves> SaveSystem::GetQuestSavesByType(QuestType type) {
    ::SaveData saves = CreateOrGetSaves();
    // An empty optional tells the caller that the type has no entry, where the bike lookups return
    // a default instead.
    const QuestSaves* quest = FindFirst(saves.questSaves, HasType(type));
    return quest ? std::optional<QuestSaves>(*quest) : std::nullopt;
}

void SaveSystem::SaveCompleteQuest(QuestType type, std::int32_t questIndex) {
    ::SaveData saves = CreateOrGetSaves();
    // The task is appended without a search for an earlier win, so winning it twice lists it
    // twice; IsCompletedLvl answers the same either way.
    for (QuestSaves& quest : saves.questSaves)
        if (quest.type == type) quest.completedLvls.push_back(questIndex);
    SaveData(saves);
}

void SaveSystem::UpdateLvl(QuestType type) {
    ::SaveData saves = CreateOrGetSaves();
    // Moves the level from 1 to 2 and so on; at the int32 maximum it stays there instead of
    // overflowing.
    if (QuestSaves* quest = FindFirst(saves.questSaves, HasType(type)))
        quest->currentLvl = SaturatingAdd(quest->currentLvl, 1);
    SaveData(saves);
}

bool SaveSystem::AddCheckpointRewarded(std::int32_t index) {
    ::SaveData saves = CreateOrGetSaves();
    // A checkpoint without an entry counts as not rewarded.
    const AddRewardCheckpointsSaves* checkpoint = FindFirst(saves.rewardCheckpointsSaves, HasIndex(index));
    return checkpoint && checkpoint->rewarded;
}

void SaveSystem::SaveAddCheckpointReward(std::int32_t index) {
    ::SaveData saves = CreateOrGetSaves();
    // A new game lists no checkpoints; an entry first appears here, when its reward is recorded.
    saves.rewardCheckpointsSaves.emplace_back(index, true);
    SaveData(saves);
}
