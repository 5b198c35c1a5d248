#pragma once
// Authored data files of content/, read as JSON. A file that is missing or malformed is a fault
// of the build, reported with the file's name and what is wrong with it.
#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

class ContentFile {
public:
    // Reads `relativePath` under the content folder.
    static nlohmann::json load(const std::string& relativePath);
    static std::filesystem::path folder();
    static void setFolder(std::filesystem::path folder);
};

} // namespace engine
