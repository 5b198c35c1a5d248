#include "engine/core/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Call right after the failing system call, before anything can change errno.
std::string failed(const char* action) { return std::string(action) + ": " + std::strerror(errno); }

std::string tooLarge(std::uintmax_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

} // namespace

RegularFile RegularFile::read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    RegularFile file;
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.exists = errno != ENOENT;
        file.problem = failed("cannot open");
        return file;
    }
    file.exists = true;
    struct stat info{};
    if (::fstat(fd, &info) != 0) file.problem = failed("cannot inspect");
    else if (!S_ISREG(info.st_mode)) file.problem = "not a regular file";
    else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) file.problem = tooLarge(maxBytes);
    char buffer[4096];
    while (file.problem.empty()) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) file.problem = failed("cannot read");
        if (count <= 0) break;
        file.text.append(buffer, static_cast<std::size_t>(count));
        // The file may grow while it is read.
        if (file.text.size() > maxBytes) file.problem = tooLarge(maxBytes);
    }
    ::close(fd);
    if (!file.problem.empty()) file.text.clear();
    return file;
}

} // namespace engine
