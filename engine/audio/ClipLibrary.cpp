/*
 * Looks a name up among the clips already made, then in the recipe table, whose functions run only
 * when their clip is first asked for.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SynthKit.h"

#include <array>

namespace engine {

namespace {
struct Recipe {
    std::string_view name;
    std::vector<float> (*make)();
};
// A row beyond the stated size fails to compile, but a size larger than the rows would leave
// entries with an empty name and a null function.
constexpr std::array<Recipe, 11> kRecipes{{
    {"engine_idle", &ClipSynth::engineIdle},
    {"engine_low", &ClipSynth::engineLow},
    {"engine_high", &ClipSynth::engineHigh},
    {"nitro", &ClipSynth::nitro},
    {"skid", &ClipSynth::skid},
    {"rolling_street", &ClipSynth::rollingStreet},
    {"rolling_dirt", &ClipSynth::rollingDirt},
    {"gear_click", &ClipSynth::gearClick},
    {"crash", &ClipSynth::crash},
    {"siren", &ClipSynth::siren},
    {"music", &MusicSynth::loop},
}};
} // namespace

AudioClipPtr ClipLibrary::get(std::string_view name) {
    if (auto found = made_.find(name); found != made_.end()) return found->second;
    for (const Recipe& recipe : kRecipes) {
        if (recipe.name != name) continue;
        auto clip =
            std::make_shared<const AudioClip>(std::string(name), recipe.make(), static_cast<int>(SynthKit::kRate));
        // The map keeps its own reference, so the clip stays for later requests even when no
        // source holds it. Unknown names are not stored.
        made_.emplace(std::string(name), clip);
        return clip;
    }
    return nullptr;
}

std::vector<std::string_view> ClipLibrary::names() {
    std::vector<std::string_view> all;
    for (const Recipe& recipe : kRecipes) all.push_back(recipe.name);
    return all;
}

} // namespace engine
