// The riding figures of every catalogue bike on the test track, as counters: top speed, 0-100 and
// 0-150, the stop from 100 and the steady turn at full steering at 50. One scripted run per bike;
// the time is that of the runs, the counters are the table.
#include "game/garage/BikeCatalogue.h"
#include "support/BikeTrial.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BikeFigures(benchmark::State& state) {
    int index = static_cast<int>(state.range(0));
    BikeFigures figures;
    for (auto _ : state) figures = BikeTrial::measure(index);
    state.SetLabel(BikeCatalogue::bike(index).name);
    state.counters["top"] = figures.topSpeed;
    state.counters["to100_s"] = figures.toHundred;
    state.counters["to150_s"] = figures.toHundredFifty;
    state.counters["brake100_m"] = figures.brakingDistance;
    state.counters["brake_g"] = figures.brakingG;
    state.counters["brake_pitch"] = figures.brakingPitch;
    state.counters["rear_lift"] = figures.rearLifted ? 1.0 : 0.0;
    state.counters["turn_speed"] = figures.turnSpeed;
    state.counters["turn50_m"] = figures.turnRadius;
    state.counters["turn50_g"] = figures.lateralG;
    state.counters["upright"] = figures.stayedUp ? 1.0 : 0.0;
}

void registerEveryBike() {
    auto* bench = benchmark::RegisterBenchmark("BM_BikeFigures", BM_BikeFigures);
    for (std::size_t i = 0; i < BikeCatalogue::bikes().size(); ++i) bench->Arg(static_cast<int>(i));
    bench->Iterations(1)->Unit(benchmark::kSecond);
}

const int kRegistered = (registerEveryBike(), 0);

} // namespace
