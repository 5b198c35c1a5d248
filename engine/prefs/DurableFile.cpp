/*
 * Replaces a file by way of a temporary neighbour. The replace path goes through writeFresh, which
 * creates and fills the neighbour, then renames it over the target and syncs the folder. Problems
 * travel up as text, empty meaning success; that text is built from errno, so each message is made
 * before a cleanup call can overwrite it.
 */
#include "engine/prefs/DurableFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".tmp";

// A new file beside `base` under a name nobody else uses. It never opens what stands there already,
// so a link planted under a temporary name cannot send the write anywhere else.
struct NewFile {
    int fd = -1;
    fs::path path;
    std::string problem;
};

NewFile createFreshFile(const fs::path& base) {
    NewFile file;
    for (int attempt = 1; attempt <= DurableFile::maxNameAttempts; ++attempt) {
        file.path = DurableFile::freeName(base, attempt);
        file.fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file.fd >= 0) return file;
        // Only a taken name is worth another attempt; other errors, such as a missing folder, end
        // the search at once.
        if (errno != EEXIST) {
            file.problem = DurableFile::systemError("cannot create", file.path);
            return file;
        }
    }
    file.problem = "no free name for a new file beside " + base.string();
    return file;
}

// Writes `text` into the new file and waits until it is on the disk; the file is closed either way.
std::string writeDurably(const NewFile& file, std::string_view text) {
    std::string problem;
    while (!text.empty() && problem.empty()) {
        const ssize_t count = ::write(file.fd, text.data(), text.size());
        // A write may take only part of the text: if 4 of 10 bytes go out, the next round sends
        // the other 6. An interrupted call is simply repeated.
        if (count > 0) text.remove_prefix(static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR) problem = DurableFile::systemError("cannot write", file.path);
    }
    if (problem.empty() && ::fsync(file.fd) != 0) problem = DurableFile::systemError("cannot sync", file.path);
    // Some file systems report a failed write only on closing, so this result counts too, but an
    // earlier problem is kept.
    if (::close(file.fd) != 0 && problem.empty()) problem = DurableFile::systemError("cannot close", file.path);
    return problem;
}

} // namespace

std::string DurableFile::systemError(std::string_view action, const fs::path& path) {
    return std::string(action) + " " + path.string() + ": " + std::strerror(errno);
}

fs::path DurableFile::freeName(const fs::path& base, int attempt) {
    return base.string() + "-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

bool DurableFile::isTemporaryOf(const fs::path& file, const std::string& name) {
    // For "a/save.json" the prefix is "save.json.tmp-", so "save.json.tmp-812-1" matches and
    // "save.json.tmp" does not.
    return name.starts_with(file.filename().string() + kTemporarySuffix + "-");
}

std::string DurableFile::writeFresh(const fs::path& base, std::string_view text, fs::path& written) {
    const NewFile file = createFreshFile(base);
    if (!file.problem.empty()) return file.problem;
    written = file.path;
    std::string problem = writeDurably(file, text);
    if (!problem.empty()) ::unlink(file.path.c_str());
    return problem;
}

std::string DurableFile::syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return systemError("cannot open", folder);
    std::string problem;
    if (::fsync(fd) != 0) problem = systemError("cannot sync", folder);
    ::close(fd);
    return problem;
}

std::string DurableFile::replace(const fs::path& file, std::string_view text) {
    fs::path temp;
    std::string problem = writeFresh(file.string() + kTemporarySuffix, text, temp);
    if (!problem.empty()) return problem;
    // Both names share a folder, hence a file system, which rename needs to swap them in one step.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        problem = systemError("cannot rename to", file);
        ::unlink(temp.c_str());
        return problem;
    }
    // The rename itself lasts through a power cut only once the folder is synced. A bare
    // "save.json" has no parent path, so the current folder stands in.
    return syncFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
}

} // namespace engine
