#pragma once
// The synthesized clips by name, each made on its first request and shared from then on:
// "engine_idle", "engine_low", "engine_high", "nitro", "skid", "rolling_street", "rolling_dirt",
// "gear_click", "crash", "siren" and "music".
#include "engine/audio/AudioClip.h"

#include <string_view>
#include <vector>

namespace engine {

class ClipLibrary {
public:
    static AudioClipPtr get(std::string_view name); // nullptr for a name it does not know
    static std::vector<std::string_view> names();
};

} // namespace engine
