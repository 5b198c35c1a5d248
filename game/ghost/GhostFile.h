#pragma once
// A ghost run kept in a file of the data folder, written as durably as the preference store. A file
// that is damaged, too large or of another version is said once in the log and read as no ghost;
// the next best run replaces it. Nothing else is touched.
#include "game/ghost/GhostRun.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class GhostFile {
public:
    static constexpr int kVersion = 1;
    // Ten minutes of poses take some 750 kB: more than this is damage.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    // Nothing, quietly, when there is no file; nothing and one log line when it cannot be used.
    static std::optional<GhostRun> Read(const std::filesystem::path& file);
    // False, with one log line, when it could not be written; the file kept before stays then.
    static bool Write(const std::filesystem::path& file, const GhostRun& run);

    static std::string ToText(const GhostRun& run);
    // The run, or nothing with what is wrong with the text in `problem`.
    static std::optional<GhostRun> FromText(const std::string& text, std::string& problem);
};
