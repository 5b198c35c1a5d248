// Buying a bike on a well-played save: parse, change, serialise and the durable write behind it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServiceRegistry.h"
#include "game/save/QuestType.h"
#include "game/save/SaveSystem.h"

namespace {

constexpr std::int32_t bikeCount = 50;
constexpr std::int32_t wonTaskCount = 500;

// The result depends only on the constants above, so each run starts from the same saves. Stats
// grow with the index, so bikes differ: bike 49 gets 89, 109 and 99.
SaveData WellPlayedSaves() {
    SaveData saves(1'000'000, 5'000);
    for (std::int32_t index = 0; index < bikeCount; ++index) {
        BikeSaves& bike = saves.bikeSaves.emplace_back(index, true, index == 0);
        bike.bikeStats = BikeUpgradeStatistics(40 + index, 60 + index, 50 + index);
        bike.colorBody = "#FF2200FF";
    }
    for (const QuestType type : AllQuestTypes) saves.questSaves.emplace_back(type, 12);
    // Deals the wins out to the quests in turn, which spreads them as evenly as the count allows.
    // The quests must be added first, because the modulo divides by their number. Levels repeat
    // from 0 to 6.
    for (std::int32_t task = 0; task < wonTaskCount; ++task)
        saves.questSaves[static_cast<std::size_t>(task) % saves.questSaves.size()].completedLvls.push_back(task % 7);
    return saves;
}

void SavePurchasedBikeWithFlush(benchmark::State& state) {
    TempFolder folder("motoroam-bench");
    {
        engine::ServiceRegistry services;
        services.install(std::make_unique<engine::PreferenceStore>(folder.path()));
        engine::PreferenceStore& store = services.preferences();
        // Stored and flushed before the loop, so the timed passes change an existing save and
        // don't pay for this first write.
        SaveSystem::SaveData(WellPlayedSaves());
        store.flush();

        const BikeUpgradeStatistics stats(70, 80, 90);
        std::int32_t index = 0;
        for (auto _ : state) {
            // Alternating the ridden bike makes every call change the stored text.
            SaveSystem::SavePurchasedBike(index, true, true, 0, 0, &stats);
            // Flushing inside the loop makes every pass pay for its own write.
            benchmark::DoNotOptimize(store.flush());
            // Wraps from 49 to 0, so the index stays among the bikes built above.
            index = (index + 1) % bikeCount;
        }
        state.SetLabel(std::to_string(store.getString("Saves").size()) + " bytes of saves");
    }
}
BENCHMARK(SavePurchasedBikeWithFlush)->Unit(benchmark::kMicrosecond);

} // namespace
