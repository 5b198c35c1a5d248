#include "engine/prefs/PreferenceStore.h"

#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One durable save (write, fsync, rename, folder fsync) of a store the size a long game reaches.
void BM_PreferenceStoreFlush(benchmark::State& state) {
    TempFolder folder("motoroam-prefs-bench");
    {
        engine::PreferenceStore store(folder.path());
        for (int i = 0; i < 50; ++i) store.setInt("Key" + std::to_string(i), i);
        std::string saves(5 * 1024, 'x');
        char generation = 'a';
        for (auto _ : state) {
            saves.back() = generation = generation == 'a' ? 'b' : 'a';
            store.setString("Saves", saves);
            if (!store.flush()) state.SkipWithError("flush failed");
        }
    }
}
BENCHMARK(BM_PreferenceStoreFlush)->Unit(benchmark::kMicrosecond);

} // namespace
