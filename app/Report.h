#pragma once
// The JSON report of a run: scene, ridden bike, play mode, regions, traffic, the stored records and
// counters, the open panels and the frame times.
#include "app/FrameTimeSummary.h"

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class PreferenceStore;
} // namespace engine

class Report {
public:
    static nlohmann::ordered_json build(engine::Engine& engine, const engine::PreferenceStore& prefs, long frames,
                                        const FrameTimeSummary& frameTimes);
};
