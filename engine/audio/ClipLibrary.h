#pragma once
// The synthesized clips by name, each made on its first request and shared from then on:
// "engine_idle", "engine_low", "engine_high", "nitro", "skid", "rolling_street", "rolling_dirt",
// "gear_click", "crash", "siren" and "music". The service registry keeps the library in use.
#include "engine/audio/AudioClip.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipLibrary {
public:
    // Main thread only, like everything that hands clips to sources.
    AudioClipPtr get(std::string_view name); // nullptr for a name it does not know
    static std::vector<std::string_view> names();

private:
    std::map<std::string, AudioClipPtr, std::less<>> made_;
};

} // namespace engine
