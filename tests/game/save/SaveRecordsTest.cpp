/*
 * Checks the save records on their own, without going through a preference store: the exact JSON
 * text they write, what survives a trip through that text, and the helpers for level lookups,
 * counter keys and currency sums. Tables hold the expected text or number beside the input, so a
 * changed field name, field order or default shows up as a failed comparison.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/save/AddRewardCheckpointsSaves.h"
#include "game/save/BikeSaves.h"
#include "game/save/BikeUpgradeSaves.h"
#include "game/save/BikeUpgradeStatistics.h"
#include "game/save/Currency.h"
#include "game/save/PrefKeys.h"
#include "game/save/QuestSaves.h"
#include "game/save/SaveData.h"
#include "game/save/SettingsSaves.h"
#include "tests/game/save/SaveStoreFixture.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();

// The ordered JSON type keeps keys in the order they were added, so comparing whole texts pins
// field order and defaults as well as names. Enums are written as numbers: DriftX is stored as 3,
// so renumbering the quest types would change what stored records mean.
TEST(SaveRecords, NewRecordsWriteCompactTextInDeclarationOrder) {
    const struct {
        Json written;
        const char* text;
    } cases[] = {
        {SaveData().ToJson(),
         R"({"currency_dollars":0,"currency_gold":0,"bikeSaves":[],"questSaves":[],"rewardCheckpointsSaves":[]})"},
        {BikeSaves(3, true, false).ToJson(),
         R"({"index":3,"purchased":true,"selected":false,)"
         R"("bikeStats":{"offroadStat":0,"speedStat":0,"handlingStat":0},"colorBody":"#00FF82","colorWheels":"#00FF82"})"},
        {BikeUpgradeStatistics(1, 2, 3).ToJson(), R"({"offroadStat":1,"speedStat":2,"handlingStat":3})"},
        {QuestSaves(QuestType::DriftX, 1).ToJson(), R"({"type":3,"currentLvl":1,"completedLvls":[]})"},
        {AddRewardCheckpointsSaves(4, true).ToJson(), R"({"index":4,"rewarded":true})"},
        {SettingsSaves().ToJson(),
         R"({"qualityLevel":0,"musicVolume":0.0,"calculateMethod":0,"controlMethod":0,"bikeUpgrades":[]})"},
        {BikeUpgradeSaves().ToJson(), R"({"bikeIndex":0,"partType":0,"lvl":0,"maxLvl":5,"priceForUpdate":2000})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.written.dump(), c.text);
}

// Going through dumped text, rather than handing the JSON object straight back, puts number
// formatting and parsing under test as well.
TEST(SaveRecords, FullRecordsReadBackUnchanged) {
    SaveData saves(-5, intMax);
    BikeSaves& bike = saves.bikeSaves.emplace_back(7, true, true);
    bike.bikeStats = BikeUpgradeStatistics(10, 20, 30);
    bike.colorBody = "#12AB34FF";
    // The list is unsorted and holds a repeat, so sorting it or dropping duplicates on the way
    // would fail the comparison.
    saves.questSaves.emplace_back(QuestType::JumpX, 4).completedLvls = {2, 0, 2};
    saves.rewardCheckpointsSaves.emplace_back(11, true);

    SettingsSaves settings(2, -12.25f, 1, 1);
    BikeUpgradeSaves& upgrade = settings.bikeUpgrades.emplace_back();
    upgrade.bikeIndex = 3;
    upgrade.partType = UpgradeParts::TURBO;
    upgrade.lvl = 4;

    EXPECT_EQ(SaveData::FromJson(Json::parse(saves.ToJson().dump())), saves);
    EXPECT_EQ(SettingsSaves::FromJson(Json::parse(settings.ToJson().dump())), settings);
}

// Widened to a double, 0.8f would print as 0.800000011920929. The comma in the searched text
// matters, since without it that longer number would match too.
TEST(SaveRecords, VolumeIsWrittenAsTheShortestTextOfTheFloat) {
    const SettingsSaves settings(0, 0.8f, 0, 0);
    const std::string text = settings.ToJson().dump();
    EXPECT_NE(text.find(R"("musicVolume":0.8,)"), std::string::npos) << text;
    EXPECT_EQ(SettingsSaves::FromJson(Json::parse(text)).musicVolume, 0.8f);
}

// The quest stands at level 2, yet level 0 is not completed until the list holds it: the answer
// comes from the list, not from the current level.
TEST(SaveRecords, IsCompletedLvlLooksForTheIndex) {
    QuestSaves quest(QuestType::StreetX, 2);
    EXPECT_FALSE(quest.IsCompletedLvl(0));
    quest.completedLvls = {4, 1, 4};
    for (const std::int32_t won : {4, 1}) EXPECT_TRUE(quest.IsCompletedLvl(won)) << won;
    for (const std::int32_t open : {0, 2, -4}) EXPECT_FALSE(quest.IsCompletedLvl(open)) << open;
}

// A type outside the enum has no name, so its number takes that place: type 9 at level 1 ends in
// 91.
TEST(SaveRecords, QuestTypeNamesMakeTheMatchCounterKeys) {
    const struct {
        QuestType type;
        std::int32_t level;
        const char* key;
    } cases[] = {
        {QuestType::TimeTrial, 1, "GAME_MATCHESTimeTrial1"},     {QuestType::Parcour, 12, "GAME_MATCHESParcour12"},
        {QuestType::StreetX, 3, "GAME_MATCHESStreetX3"},         {QuestType::DriftX, 0, "GAME_MATCHESDriftX0"},
        {QuestType::SpeedCamera, 2, "GAME_MATCHESSpeedCamera2"}, {QuestType::JumpX, -1, "GAME_MATCHESJumpX-1"},
        {static_cast<QuestType>(9), 1, "GAME_MATCHES91"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrefKeys::GameMatches(c.type, c.level), c.key);
}

// The change is 64 bits wide because negating intMin gives 2147483648, one more than an int32
// holds. The last two cases use the extremes of that wider type.
TEST(SaveRecords, CurrencySumsStopAtTheInt32Limits) {
    const struct {
        std::int32_t balance;
        std::int64_t change;
        std::int32_t result;
    } cases[] = {
        {100, -30, 70},
        {10, -30, -20},
        {intMax - 5, 100, intMax},
        {intMin + 5, -100, intMin},
        {0, -static_cast<std::int64_t>(intMin), intMax},
        {intMin, std::numeric_limits<std::int64_t>::max(), intMax},
        {intMax, std::numeric_limits<std::int64_t>::min(), intMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaturatingAdd(c.balance, c.change), c.result) << c.balance << " + " << c.change;
}

} // namespace
