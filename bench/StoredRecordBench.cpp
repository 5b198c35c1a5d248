// Reading a progress record grown huge by damage or by hand (a field per key, as testers made
// one): the game's read and the report's both parse it, and must stay linear in its size.
#include <benchmark/benchmark.h>

#include <string>

#include "game/save/JsonFields.h"
#include "game/save/SaveData.h"

namespace {

void ParseWideRecord(benchmark::State& state) {
    std::string text = R"({"currency_dollars":5,"currency_gold":1,"bikeSaves":[],"questSaves":[],)"
                       R"("rewardCheckpointsSaves":[])";
    for (int key = 0; key < state.range(0); ++key) text += ",\"x" + std::to_string(key) + "\":" + std::to_string(key);
    text += "}";
    for (auto _ : state) {
        const auto parsed = JsonFields::Parse(text);
        benchmark::DoNotOptimize(SaveData::FromJson(*parsed).currency_dollars);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseWideRecord)->RangeMultiplier(10)->Range(1000, 200000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
