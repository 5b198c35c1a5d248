/*
 * Finds the content folder and parses files from it, turning a failure to open or to parse into a
 * ContentError that carries the relative path.
 */
#include "engine/content/ContentFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// The build's own content folder, unless MOTOROAM_CONTENT_DIR points elsewhere (an installed
// copy, or a test's broken one).
std::filesystem::path& contentFolder() {
    // Set up once, at first use: later changes to the environment variable have no effect, while
    // setFolder replaces the value for every load after it.
    static std::filesystem::path folder = [] {
        const char* override = std::getenv("MOTOROAM_CONTENT_DIR");
        // A variable that is set but empty counts as unset.
        return std::filesystem::path(override && *override ? override : MOTOROAM_CONTENT_DIR);
    }();
    return folder;
}
} // namespace

std::filesystem::path ContentFile::folder() { return contentFolder(); }
void ContentFile::setFolder(std::filesystem::path folder) { contentFolder() = std::move(folder); }

nlohmann::json ContentFile::load(const std::string& relativePath) {
    std::filesystem::path path = contentFolder() / relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(relativePath, "cannot be read from " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(relativePath, error.what());
    }
}

} // namespace engine
