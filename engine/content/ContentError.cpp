#include "engine/content/ContentError.h"

namespace engine {

namespace {
// The folder's name in the game's tree, which is how the people who write content know the files.
constexpr const char* kFolderName = "content/";

std::string message(const std::string& file, const std::string& entry, const std::string& fault) {
    return kFolderName + file + ": " + (entry.empty() ? "" : entry + ": ") + fault;
}
} // namespace

ContentError::ContentError(const std::string& file, const std::string& entry, const std::string& fault)
    : std::runtime_error(message(file, entry, fault)), file_(file), entry_(entry) {}

} // namespace engine
