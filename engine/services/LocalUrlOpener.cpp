#include "engine/services/LocalUrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

void LocalUrlOpener::open(const std::string& address) {
    // Control characters could start a forged line of their own in the log.
    std::string shown = address;
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }, '?');
    Log::info("open address (local): " + shown);
}

} // namespace engine
