#pragma once
// Saves what the screen shows to a PNG. The renderer installs the capturer once it has a GL
// context; without one a capture writes nothing and says so once in the log.
#include <filesystem>
#include <functional>

namespace engine {

class ScreenCapture {
public:
    using Capturer = std::function<bool(const std::filesystem::path& file)>;

    static void install(Capturer capturer);
    // Relative names land in this folder (the data folder of the run).
    static void setFolder(std::filesystem::path folder);
    static bool capture(const std::filesystem::path& file);
};

} // namespace engine
