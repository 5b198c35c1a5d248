#pragma once
// Reads a whole file that must be a regular file of bounded size: a device, a pipe or a folder
// named by mistake, or a file grown huge by damage, is refused with a reason instead of blocking
// the game, reading forever or exhausting memory.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct RegularFile {
    bool exists = false; // false only when nothing at all is at the path
    std::string text;    // the whole file, when `problem` is empty
    std::string problem; // why the file could not be read, without its path

    static RegularFile read(const std::filesystem::path& path, std::uintmax_t maxBytes);
};

} // namespace engine
