/*
 * Runs the save system against a real preference store and checks both what its calls return and
 * what text they leave behind. The fixture installs a store on an empty folder before each test; a
 * test then puts a record in place, through the save system or as raw text, calls the operations
 * and reads the result back. Progress lives under the key "Saves" and settings under
 * "SettingsSaves". The damage tests also follow the kept copy of the bad text, the store's backup
 * file and the number of log lines.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/save/SaveSystem.h"
#include "tests/game/save/SaveStoreFixture.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();

// The starting records are spelled out as compact text in the order the records write their
// fields, so they can be compared directly with what the store holds.
const std::string freshBikes =
    R"([{"index":0,"purchased":true,"selected":true,)"
    R"("bikeStats":{"offroadStat":0,"speedStat":0,"handlingStat":0},"colorBody":"#00FF82","colorWheels":"#00FF82"}])";
// One entry for each type number from 0 to 5, all at level 1 with nothing completed.
const std::string freshQuests =
    R"([{"type":0,"currentLvl":1,"completedLvls":[]},{"type":1,"currentLvl":1,"completedLvls":[]},)"
    R"({"type":2,"currentLvl":1,"completedLvls":[]},{"type":3,"currentLvl":1,"completedLvls":[]},)"
    R"({"type":4,"currentLvl":1,"completedLvls":[]},{"type":5,"currentLvl":1,"completedLvls":[]}])";
// Built from the two strings above, so it has to stay below them: globals in one source file are
// initialised from top to bottom.
const std::string freshSaves = R"({"currency_dollars":0,"currency_gold":0,"bikeSaves":)" + freshBikes +
                               R"(,"questSaves":)" + freshQuests + R"(,"rewardCheckpointsSaves":[]})";
// The closing brace is left off so that a case can add more keys or close the object itself. The
// lists are present but empty, which is different from missing: an empty bike list stays empty,
// while a missing one is filled with the starting bike.
const std::string noLists = R"("bikeSaves":[],"questSaves":[],"rewardCheckpointsSaves":[])";
const std::string freshSettings =
    R"({"qualityLevel":0,"musicVolume":0.0,"calculateMethod":0,"controlMethod":0,"bikeUpgrades":[]})";

SaveData FreshProgressRecord() { return SaveData::FromJson(Json::parse(freshSaves)); }

BikeSaves Bike(std::int32_t index, bool purchased, bool selected, const char* colorBody = BikeSaves::DefaultColor,
               BikeUpgradeStatistics stats = {}) {
    BikeSaves bike(index, purchased, selected);
    bike.colorBody = colorBody;
    bike.bikeStats = stats;
    return bike;
}

// The default maximum level and price equal those of a newly made upgrade record, so a case names
// them only when they differ.
BikeUpgradeSaves Upgrade(std::int32_t bikeIndex, UpgradeParts part, std::int32_t lvl, std::int32_t maxLvl = 5,
                         std::int32_t price = 2000) {
    BikeUpgradeSaves upgrade;
    upgrade.bikeIndex = bikeIndex;
    upgrade.partType = part;
    upgrade.lvl = lvl;
    upgrade.maxLvl = maxLvl;
    upgrade.priceForUpdate = price;
    return upgrade;
}

QuestSaves Quest(QuestType type, std::int32_t lvl, std::vector<std::int32_t> completed = {}) {
    QuestSaves quest(type, lvl);
    quest.completedLvls = std::move(completed);
    return quest;
}

// One stored text and what reading it should give. The expected JSON is parsed before it is
// compared, but it must also be written in field order, because its compact form is compared with
// the stored text after a repair.
struct DamageCase {
    const char* name;
    std::string stored;
    std::string expected; // the record read, as JSON
    bool damaged;         // the record does not read back whole: its text is kept and it is replaced
};

class SaveSystemTest : public SaveStoreFixture {
protected:
    // Stored indented, so that any write (always compact) shows as a changed text.
    void StoreIndented(const SaveData& saves) { store->setString("Saves", saves.ToJson().dump(1)); }

    // Stores the text as it stands, reads it through the given call and checks the outcome. For a
    // damaged record that is one log line, the original text under the key with ".damaged" added,
    // and the repaired record under the key itself. For a whole record nothing may change.
    void ExpectRead(const char* key, const DamageCase& c, const std::function<Json()>& read) {
        SCOPED_TRACE(c.name);
        // Also removes the copy kept by the case before. With that copy still there, the next
        // damaged text would go under ".damaged.2" and the check below would look at the wrong
        // one.
        store->deleteAll();
        logLines.clear();
        store->setString(key, c.stored);
        EXPECT_EQ(read(), Json::parse(c.expected));
        const std::string damagedKey = std::string(key) + ".damaged";
        if (c.damaged) {
            EXPECT_EQ(logLines.size(), 1u);
            EXPECT_EQ(Stored(damagedKey), c.stored);
            // The record read replaces the damaged one at once, so the next read has nothing to say.
            EXPECT_EQ(Stored(key), Json::parse(c.expected).dump());
            EXPECT_EQ(read(), Json::parse(c.expected));
            EXPECT_EQ(logLines.size(), 1u);
        } else {
            EXPECT_TRUE(logLines.empty());
            EXPECT_FALSE(store->hasKey(damagedKey));
            // The progress case with reordered keys and 7.0 for 7 gives this check its force:
            // rewriting that record would produce a different text, even though the values are
            // equal.
            EXPECT_EQ(Stored(key), c.stored) << "reading must not rewrite the record";
        }
    }
};

// An empty store is a normal first start and not damage, so both records are created without a log
// line. Each is stored by the call that creates it, before anything is changed in it.
TEST_F(SaveSystemTest, EmptyStoreGetsBothStartingRecordsStoredAtOnce) {
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().ToJson().dump(), freshSaves);
    EXPECT_EQ(Stored("Saves"), freshSaves);
    EXPECT_EQ(SaveSystem::CreateOrGetSettingsSaves().ToJson().dump(), freshSettings);
    EXPECT_EQ(Stored("SettingsSaves"), freshSettings);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SaveSystemTest, BikeOperationsUseTheLastEntryOfAnIndex) {
    SaveData saves(0, 0);
    // Index 1 appears twice, and only its earlier entry is selected. The colours tell the two
    // apart in the checks below.
    saves.bikeSaves = {Bike(0, true, false), Bike(1, true, true, "#111111"), Bike(1, true, false, "#222222")};
    SaveSystem::SaveData(saves);

    EXPECT_EQ(SaveSystem::GetBikeByIndex(1).colorBody, "#222222");
    EXPECT_EQ(SaveSystem::GetLastSelectedBike().colorBody, "#111111");

    // With false as the first argument the colour goes to the wheels; the body colour of the same
    // entry stays as it was.
    SaveSystem::SaveBikeColor(false, "#ABCDEF", 1);
    SaveSystem::SaveSelectdBike(1, nullptr);
    const BikeUpgradeStatistics stats(7, 8, 9);
    SaveSystem::SavePurchasedBike(1, true, true, 0, 0, &stats);

    BikeSaves later = Bike(1, true, true, "#222222", stats);
    later.colorWheels = "#ABCDEF";
    // Selecting index 1 marked its last entry and cleared the mark on the earlier one, so a single
    // bike is left selected. The wheel colour and the statistics went to that last entry alone.
    const std::vector<BikeSaves> expected{Bike(0, true, false), Bike(1, true, false, "#111111"), later};
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().bikeSaves, expected);
}

// The opposite rule to the bikes: with two DriftX entries the lookup and the level step use the
// first, which goes from 2 to 3 while the second stays at 7. A TimeTrial level already at the
// int32 maximum stays there instead of wrapping to a negative number.
TEST_F(SaveSystemTest, QuestAndCheckpointLookupsUseTheFirstEntry) {
    SaveData saves(0, 0);
    saves.questSaves = {Quest(QuestType::DriftX, 2), Quest(QuestType::TimeTrial, intMax), Quest(QuestType::DriftX, 7)};
    // The second entry for index 5 is rewarded, but the first one decides the answer.
    saves.rewardCheckpointsSaves = {{5, false}, {5, true}};
    SaveSystem::SaveData(saves);

    EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::DriftX), Quest(QuestType::DriftX, 2));
    EXPECT_FALSE(SaveSystem::AddCheckpointRewarded(5));

    SaveSystem::UpdateLvl(QuestType::DriftX);
    SaveSystem::UpdateLvl(QuestType::TimeTrial);
    SaveSystem::UpdateLvl(QuestType::JumpX); // no entry: stored unchanged
    // Won tasks go to every entry of the type, repeats included.
    SaveSystem::SaveCompleteQuest(QuestType::DriftX, 4);
    SaveSystem::SaveCompleteQuest(QuestType::DriftX, 4);

    const std::vector<QuestSaves> expected{Quest(QuestType::DriftX, 3, {4, 4}), Quest(QuestType::TimeTrial, intMax),
                                           Quest(QuestType::DriftX, 7, {4, 4})};
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().questSaves, expected);
}

// Rewarding the same checkpoint twice leaves two equal entries, so the length of this list is not
// the number of different checkpoints.
TEST_F(SaveSystemTest, CheckpointRewardsAreAppendedWithoutLookingForTheIndex) {
    SaveSystem::SaveAddCheckpointReward(8);
    SaveSystem::SaveAddCheckpointReward(8);
    const std::vector<AddRewardCheckpointsSaves> expected{{8, true}, {8, true}};
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().rewardCheckpointsSaves, expected);
    EXPECT_TRUE(SaveSystem::AddCheckpointRewarded(8));
}

TEST_F(SaveSystemTest, ReadsAndMissedLookupsStoreNothing) {
    SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.bikeSaves.push_back(Bike(3, true, false, "#333333"));
    // The save system writes compact text, so even saving an identical record would replace the
    // indented text and be noticed.
    StoreIndented(saves);
    const std::string before = Stored("Saves");

    // A lookup with no match gives a default bike or an empty optional and adds no entry.
    // Selecting a bike that has no entry must also leave the present selection alone, or the game
    // would be left with no bike selected.
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"GetBikeByIndex, no entry", [] { EXPECT_EQ(SaveSystem::GetBikeByIndex(42), BikeSaves()); }},
        {"GetBikeByIndex", [] { EXPECT_EQ(SaveSystem::GetBikeByIndex(3).colorBody, "#333333"); }},
        {"GetLastSelectedBike", [] { EXPECT_EQ(SaveSystem::GetLastSelectedBike().index, 0); }},
        {"SaveSelectdBike, no entry", [] { SaveSystem::SaveSelectdBike(42, nullptr); }},
        {"AddCheckpointRewarded", [] { EXPECT_FALSE(SaveSystem::AddCheckpointRewarded(42)); }},
        {"GetQuestSavesByType", [] { EXPECT_EQ(SaveSystem::GetQuestSavesByType(QuestType::JumpX)->currentLvl, 1); }},
        {"GetQuestSavesByType, no entry",
         [] { EXPECT_EQ(SaveSystem::GetQuestSavesByType(static_cast<QuestType>(9)), std::nullopt); }},
        {"CreateOrGetSaves", [] { SaveSystem::CreateOrGetSaves(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(Stored("Saves"), before);
    }
}

// Costs are subtracted without asking whether the balance covers them: 5000 dollars less 6000
// gives -1000. In the limit case 5000 less intMin is 2147488648, which stops at intMax, and -10
// less intMax stops at intMin. Buying a bike as selected takes the mark off bike 0; buying it
// unselected leaves bike 0 ridden.
TEST_F(SaveSystemTest, SavePurchasedBikeChargesAndUpdatesOrAppends) {
    const BikeUpgradeStatistics stats(1, 2, 3);
    const struct {
        const char* name;
        std::int32_t index;
        bool selected, purchased;
        std::int32_t cashCost, goldCost;
        const BikeUpgradeStatistics* stats;
        std::int32_t dollars, gold;
        std::vector<BikeSaves> bikes;
    } cases[] = {
        {"new bike bought and ridden",
         4,
         true,
         true,
         3000,
         25,
         &stats,
         2000,
         -35,
         {Bike(0, true, false), Bike(4, true, true, BikeSaves::DefaultColor, stats)}},
        {"new bike without statistics",
         4,
         false,
         true,
         0,
         0,
         nullptr,
         5000,
         -10,
         {Bike(0, true, true), Bike(4, true, false)}},
        {"ridden bike deselected", 0, false, true, 0, 0, nullptr, 5000, -10, {Bike(0, true, false)}},
        {"cost beyond the balance", 0, true, true, 6000, 1, nullptr, -1000, -11, {Bike(0, true, true)}},
        {"sums stop at the limits", 0, true, true, intMin, intMax, nullptr, intMax, intMin, {Bike(0, true, true)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->deleteAll();
        SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_dollars = 5000;
        saves.currency_gold = -10; // already in debt: nothing keeps a balance from going negative
        // The record returned earlier is a local copy, so the new balances count only once it is
        // saved.
        SaveSystem::SaveData(saves);

        SaveSystem::SavePurchasedBike(c.index, c.selected, c.purchased, c.cashCost, c.goldCost, c.stats);
        const SaveData after = SaveSystem::CreateOrGetSaves();
        EXPECT_EQ(after.currency_dollars, c.dollars);
        EXPECT_EQ(after.currency_gold, c.gold);
        EXPECT_EQ(after.bikeSaves, c.bikes);
    }
    // The last case's follow-up: with no bike selected, the detached default entry is ridden.
    SaveSystem::SavePurchasedBike(0, false, true, 0, 0, nullptr);
    EXPECT_EQ(SaveSystem::GetLastSelectedBike(), BikeSaves());
}

// Unlike the bike and quest lookups, this one writes: an upgrade asked for the first time is added
// at level 0 and saved. Asking again finds that entry, so the list does not grow with repeated
// lookups.
TEST_F(SaveSystemTest, FirstUpgradeLookupStoresANewEntryOnce) {
    const BikeUpgradeSaves created = SaveSystem::GetBikeUpgradeSettings(UpgradeParts::TIRES, 2);
    EXPECT_EQ(created, Upgrade(2, UpgradeParts::TIRES, 0, 5, 2000));
    const std::string afterFirst = Stored("SettingsSaves");
    EXPECT_EQ(SaveSystem::CreateOrGetSettingsSaves().bikeUpgrades, std::vector{created});

    EXPECT_EQ(SaveSystem::GetBikeUpgradeSettings(UpgradeParts::TIRES, 2), created);
    EXPECT_EQ(Stored("SettingsSaves"), afterFirst);
}

// Bike 3 has two TURBO entries; the lookup returns level 4 from the later one, and saving changes
// that one only. SUSPENSION has no entry yet and is appended. Comparing the whole record at the
// end also shows that volume and the other settings are kept.
TEST_F(SaveSystemTest, UpgradesUseTheLastEntryOfAPartOrAppend) {
    SettingsSaves settings(1, -20.0f, 1, 0);
    settings.bikeUpgrades = {Upgrade(3, UpgradeParts::TURBO, 1), Upgrade(3, UpgradeParts::ENGINE, 2),
                             Upgrade(3, UpgradeParts::TURBO, 4)};
    SaveSystem::SaveSettingsData(settings);

    EXPECT_EQ(SaveSystem::GetBikeUpgradeSettings(UpgradeParts::TURBO, 3).lvl, 4);
    SaveSystem::SaveBikeUpgrades(UpgradeParts::TURBO, 5, 6, 9000, 3);
    SaveSystem::SaveBikeUpgrades(UpgradeParts::SUSPENSION, 1, 5, 2500, 3);

    settings.bikeUpgrades[2] = Upgrade(3, UpgradeParts::TURBO, 5, 6, 9000);
    settings.bikeUpgrades.push_back(Upgrade(3, UpgradeParts::SUSPENSION, 1, 5, 2500));
    EXPECT_EQ(SaveSystem::CreateOrGetSettingsSaves(), settings);
}

TEST_F(SaveSystemTest, DamagedProgressTextStillGivesAUsableRecord) {
    // Text that is no JSON object gives the starting record; otherwise each field is judged alone.
    // A wrong type gives the default, list items of the wrong kind are dropped, and numbers are
    // cut to whole ones and held to the int32 range: 2.7 becomes 2, and 4294967296 becomes
    // 2147483647 rather than wrapping to 0. A "selected" of 1 is not a boolean and reads as false.
    // Numbers too large for a double, such as 1e400, end at the limit of their sign.
    const DamageCase cases[] = {
        {"truncated", R"({"currency_dollars":5,"bikeSaves":[{"index":1,)", freshSaves, true},
        {"not JSON", "saves v2: 5 dollars", freshSaves, true},
        {"empty text", "", freshSaves, true},
        {"JSON but no object", "[1,2,3]", freshSaves, true},
        {"wrong types",
         R"({"currency_dollars":"lots","currency_gold":true,"bikeSaves":{"index":1},)"
         R"("questSaves":[1,"x",{"type":"DriftX","currentLvl":2.7,"completedLvls":[1,"2",null,3]}],)"
         R"("rewardCheckpointsSaves":null})",
         R"({"currency_dollars":0,"currency_gold":0,"bikeSaves":)" + freshBikes +
             R"(,"questSaves":[{"type":0,"currentLvl":2,"completedLvls":[1,3]}],"rewardCheckpointsSaves":[]})",
         true},
        {"huge numbers",
         R"({"currency_dollars":1e30,"currency_gold":-99999999999,)"
         R"("bikeSaves":[{"index":4294967296,"selected":1,)"
         R"("bikeStats":{"speedStat":18446744073709551615,"offroadStat":-1e300}}],)"
         R"("questSaves":[],"rewardCheckpointsSaves":[{"index":-2147483649,"rewarded":true}]})",
         R"({"currency_dollars":2147483647,"currency_gold":-2147483648,)"
         R"("bikeSaves":[{"index":2147483647,"purchased":false,"selected":false,)"
         R"("bikeStats":{"offroadStat":-2147483648,"speedStat":2147483647,"handlingStat":0},)"
         R"("colorBody":"#00FF82","colorWheels":"#00FF82"}],)"
         R"("questSaves":[],"rewardCheckpointsSaves":[{"index":-2147483648,"rewarded":true}]})",
         true},
        {"numbers beyond a double",
         R"({"currency_dollars":1e400,"currency_gold":-)" + std::string(5000, '9') +
             R"(,"bikeSaves":[],"questSaves":[],"rewardCheckpointsSaves":[{"index":3,"rewarded":true}]})",
         R"({"currency_dollars":2147483647,"currency_gold":-2147483648,"bikeSaves":[],"questSaves":[],)"
         R"("rewardCheckpointsSaves":[{"index":3,"rewarded":true}]})",
         true},
        {"missing and unknown keys",
         R"({"currency_gold":7,"garage":{"doors":2},"rewardCheckpointsSaves":[{"index":3}]})",
         R"({"currency_dollars":0,"currency_gold":7,"bikeSaves":)" + freshBikes + R"(,"questSaves":)" + freshQuests +
             R"(,"rewardCheckpointsSaves":[{"index":3,"rewarded":false}]})",
         true},
        {"one byte changed in a field name", R"({"currency_dollarz":5000,"currency_gold":7,)" + noLists + "}",
         R"({"currency_dollars":0,"currency_gold":7,)" + noLists + "}", true},
        {"nested 50,000 deep",
         R"({"currency_dollars":5,"currency_gold":7,)" + noLists + R"(,"x":)" + std::string(50000, '[') +
             std::string(50000, ']') + "}",
         R"({"currency_dollars":5,"currency_gold":7,)" + noLists + "}", true},
        {"whole, in another order and with whole numbers written as decimals",
         R"({"rewardCheckpointsSaves":[],"questSaves":[],"bikeSaves":[],"currency_gold":7.0,"currency_dollars":5})",
         R"({"currency_dollars":5,"currency_gold":7,)" + noLists + "}", false},
    };
    for (const DamageCase& c : cases) {
        ExpectRead("Saves", c, [] { return SaveSystem::CreateOrGetSaves().ToJson(); });
        // Whatever was read, the game carries on with it.
        SaveSystem::SavePurchasedBike(1, true, true, 100, 0, nullptr);
        // Several cases leave the quest list empty, so this also runs with no TimeTrial entry to
        // add to.
        SaveSystem::SaveCompleteQuest(QuestType::TimeTrial, 0);
        EXPECT_EQ(SaveSystem::GetLastSelectedBike().index, 1) << c.name;
    }
}

TEST_F(SaveSystemTest, DamagedSettingsTextStillGivesAUsableRecord) {
    // The volume is held to the float range, so 1e300 becomes the largest float instead of
    // infinity. An upgrade's level is not held to its maximum: 9.9 is cut to 9 and stays above the
    // default maximum of 5. Fields missing from an upgrade take the defaults of a new one, here 5
    // and 2000.
    const DamageCase cases[] = {
        {"not JSON", "{quality: high}", freshSettings, true},
        {"JSON but no object", R"("SettingsSaves")", freshSettings, true},
        {"wrong types",
         R"({"qualityLevel":"high","musicVolume":"loud","calculateMethod":1,"controlMethod":[1],)"
         R"("bikeUpgrades":[{"partType":4,"lvl":9.9},5,{"bikeIndex":false}]})",
         R"({"qualityLevel":0,"musicVolume":0.0,"calculateMethod":1,"controlMethod":0,"bikeUpgrades":[)"
         R"({"bikeIndex":0,"partType":4,"lvl":9,"maxLvl":5,"priceForUpdate":2000},)"
         R"({"bikeIndex":0,"partType":0,"lvl":0,"maxLvl":5,"priceForUpdate":2000}]})",
         true},
        {"huge numbers",
         R"({"qualityLevel":-1e30,"musicVolume":1e300,"calculateMethod":3000000000,"controlMethod":1,)"
         R"("bikeUpgrades":[{"priceForUpdate":1e10}]})",
         R"({"qualityLevel":-2147483648,"musicVolume":3.4028235e+38,"calculateMethod":2147483647,"controlMethod":1,)"
         R"("bikeUpgrades":[{"bikeIndex":0,"partType":0,"lvl":0,"maxLvl":5,"priceForUpdate":2147483647}]})",
         true},
        {"whole", R"({"qualityLevel":2,"musicVolume":-12.5,"calculateMethod":1,"controlMethod":0,"bikeUpgrades":[]})",
         R"({"qualityLevel":2,"musicVolume":-12.5,"calculateMethod":1,"controlMethod":0,"bikeUpgrades":[]})", false},
    };
    for (const DamageCase& c : cases) {
        ExpectRead("SettingsSaves", c, [] { return SaveSystem::CreateOrGetSettingsSaves().ToJson(); });
        SaveSystem::SaveBikeUpgrades(UpgradeParts::ENGINE, 1, 5, 2500, 0);
        // Some cases already hold upgrades for bike 0. Whether the save updated one of them or
        // appended a new one, the lookup has to return the level just saved.
        EXPECT_EQ(SaveSystem::GetBikeUpgradeSettings(UpgradeParts::ENGINE, 0).lvl, 1) << c.name;
    }
}

TEST_F(SaveSystemTest, ARecordStoredAsAnotherKindIsKept) {
    // An integer in the record's place: its digits are the text kept.
    store->setInt("Saves", 12);
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().ToJson().dump(), freshSaves);
    EXPECT_EQ(Stored("Saves.damaged"), "12");
    EXPECT_EQ(logLines.size(), 1u);

    // A record written into the store file as an object rather than as text reads as that record.
    logLines.clear();
    // The plain JSON type sorts its keys, so the object reaches the file in alphabetical order,
    // yet the record read from it is written in its own field order again.
    ReopenOn({{"Saves", Json::parse(freshSaves)}, {"SettingsSaves", 3}}, nullptr);
    EXPECT_EQ(SaveSystem::CreateOrGetSaves().ToJson().dump(), freshSaves);
    EXPECT_EQ(SaveSystem::CreateOrGetSettingsSaves().ToJson().dump(), freshSettings);
    EXPECT_EQ(Stored("SettingsSaves.damaged"), "3");
    EXPECT_FALSE(store->hasKey("Saves.damaged"));
    EXPECT_EQ(logLines.size(), 2u); // the store's line for the object, the record's for the integer
}

// A damaged record is replaced by the backup's only when that one reads back whole. Otherwise the
// fields that can still be read from the damaged record are used, and if its text cannot be parsed
// at all, the starting record.
TEST_F(SaveSystemTest, ADamagedRecordIsTakenFromTheLastGoodCopyWhenThatOneIsWhole) {
    SaveData earlier = SaveSystem::CreateOrGetSaves();
    earlier.currency_dollars = 4000;
    earlier.currency_gold = 30;
    SaveData latest = earlier;
    latest.currency_dollars = 5000;
    const std::string latestText = latest.ToJson().dump();
    std::string misspelt = latestText;
    // The new name has the same 16 characters, so the text stays valid JSON and differs by one
    // byte. Only the missing field shows that it is damaged.
    misspelt.replace(misspelt.find("currency_dollars"), 16, "currency_dollarz");

    // What is left when the misspelt text has to be used itself: dollars fall back to 0, while
    // gold keeps its 30.
    SaveData readOfMisspelt = latest;
    readOfMisspelt.currency_dollars = 0;
    const struct {
        const char* name;
        nlohmann::json main;
        nlohmann::json backup;
        SaveData expected;
    } cases[] = {
        {"a misspelt field, a whole backup", misspelt, earlier.ToJson().dump(), earlier},
        {"damaged text, a whole backup", latestText.substr(0, 40), earlier.ToJson().dump(), earlier},
        {"an integer, a whole backup", 12, earlier.ToJson().dump(), earlier},
        {"a misspelt field, the backup's record damaged too", misspelt, "{\"currency", readOfMisspelt},
        {"a misspelt field, the backup misspelt too", misspelt, misspelt, readOfMisspelt},
        {"damaged text, no backup", latestText.substr(0, 40), nullptr, FreshProgressRecord()},
        {"damaged text, a backup without the record", latestText.substr(0, 40), "", FreshProgressRecord()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Null means no backup file at all. An empty string stands for a backup file that exists
        // but holds only some other key.
        const nlohmann::json backup = c.backup.is_null() ? nullptr
                                      : c.backup == ""   ? nlohmann::json{{"LevelsDone", 1}}
                                                         : nlohmann::json{{"Saves", c.backup}};
        ReopenOn({{"Saves", c.main}}, backup);
        // Cleared after the store has opened, so that the count below covers only what reading the
        // record logs.
        logLines.clear();
        EXPECT_EQ(SaveSystem::CreateOrGetSaves(), c.expected);
        EXPECT_EQ(logLines.size(), 1u);
        // Dumping a string would add quotes and escapes, so its plain value is taken; the integer
        // case is kept as its digits, 12.
        const std::string damagedText = c.main.is_string() ? c.main.get<std::string>() : c.main.dump();
        EXPECT_EQ(Stored("Saves.damaged"), damagedText);

        // The game goes on and saves across starts, which turn the backup over: the damaged text stays.
        for (int start = 0; start < 3; ++start) {
            SaveSystem::SaveAddCheckpointReward(start);
            Restart();
        }
        EXPECT_EQ(Stored("Saves.damaged"), damagedText);
        // The checkpoint rewards do not touch the balance, so this shows that the recovered record
        // was the one carried through the restarts.
        EXPECT_EQ(SaveSystem::CreateOrGetSaves().currency_dollars, c.expected.currency_dollars);
        // The count is still one after three more starts: the repaired record reads back whole, so
        // the damage is reported once.
        EXPECT_EQ(logLines.size(), 1u);
    }
}

// The first read replaces the bad text with a good record, so the second text is a separate damage
// and not the same one seen again. It gets a numbered key and a log line of its own.
TEST_F(SaveSystemTest, LaterDamageDoesNotOverwriteAnEarlierCopy) {
    store->setString("Saves", "first damage");
    SaveSystem::CreateOrGetSaves();
    store->setString("Saves", "second damage");
    SaveSystem::CreateOrGetSaves();
    EXPECT_EQ(Stored("Saves.damaged"), "first damage");
    EXPECT_EQ(Stored("Saves.damaged.2"), "second damage");
    EXPECT_EQ(logLines.size(), 2u);
}

} // namespace
