#pragma once
// Authored data files of content/, read as JSON. A file that is missing or malformed is a fault
// of the build, reported with the file's name and what is wrong with it.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& fault)
        : std::runtime_error(file + ": " + fault), file_(file) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

class ContentFile {
public:
    // Reads `relativePath` under the content folder.
    static nlohmann::json load(const std::string& relativePath);
    static std::filesystem::path folder();
    static void setFolder(std::filesystem::path folder);
};

} // namespace engine
