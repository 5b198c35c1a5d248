#pragma once
// Writing files that survive a crash or a power cut at any moment: a new file is written under a
// name nobody else uses, flushed to the disk, and only then renamed over the old one, so the old
// file or the new one is in place, each complete. The preference store and the game's other files
// of the data folder write this way.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
public:
    // How many names beside a file are tried before giving up on finding a free one.
    static constexpr int maxNameAttempts = 1000;

    // `file` replaced by `text`: written fresh beside it, renamed over it, the folder synced.
    // Returns an empty string on success, else what went wrong (the old file is then untouched).
    static std::string replace(const std::filesystem::path& file, std::string_view text);

    // A new file beside `base` holding `text` on the disk; its name in `written`. Returns an empty
    // string on success, else what went wrong (and no file is left).
    static std::string writeFresh(const std::filesystem::path& base, std::string_view text,
                                  std::filesystem::path& written);
    static std::string syncFolder(const std::filesystem::path& folder);
    // `base`-PID-`attempt`: a name no other process picks, and no earlier run of this one left.
    static std::filesystem::path freeName(const std::filesystem::path& base, int attempt);
    // Whether `name` is one of the names a write beside `file` uses on its way (left by a crash).
    static bool isTemporaryOf(const std::filesystem::path& file, const std::string& name);

    // "`action` `path`: " and the system's reason; call right after the failing system call.
    static std::string systemError(std::string_view action, const std::filesystem::path& path);
};

} // namespace engine
