#pragma once
// Saves what the screen shows to a PNG. The renderer sets the capturer once it has a GL context;
// without one a capture writes nothing and says so once in the log. The service registry keeps
// the one in use.
#include <filesystem>
#include <functional>

namespace engine {

class ScreenCapture {
public:
    using Capturer = std::function<bool(const std::filesystem::path& file)>;

    // An empty capturer: no GL context to read from.
    void setCapturer(Capturer capturer);
    // Relative names land in this folder (the data folder of the run).
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    bool capture(const std::filesystem::path& file);

private:
    Capturer capturer_;
    std::filesystem::path folder_;
    bool reportedMissingContext_ = false;
};

} // namespace engine
