#include "FileCallFaults.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include <dlfcn.h>
#include <unistd.h>

namespace {

bool noHardLinks = false;
std::string failingRenamePart;

// The C library's own function of that name, which these definitions stand in front of.
template <class Function> Function* next(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

int refuse(int error) {
    errno = error;
    return -1;
}

} // namespace

namespace FileCallFaults {

NoHardLinks::NoHardLinks() { noHardLinks = true; }
NoHardLinks::~NoHardLinks() { noHardLinks = false; }

FailingRenamesTo::FailingRenamesTo(std::string part) { failingRenamePart = std::move(part); }
FailingRenamesTo::~FailingRenamesTo() { failingRenamePart.clear(); }

} // namespace FileCallFaults

// Calls from the test program bind to these before the C library's.
extern "C" int link(const char* from, const char* to) noexcept {
    if (noHardLinks) return refuse(EPERM);
    static auto* real = next<int(const char*, const char*)>("link");
    return real(from, to);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    if (noHardLinks) return refuse(EPERM);
    static auto* real = next<int(int, const char*, int, const char*, int)>("linkat");
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    if (!failingRenamePart.empty() && std::string_view(to).find(failingRenamePart) != std::string_view::npos)
        return refuse(EACCES);
    static auto* real = next<int(const char*, const char*)>("rename");
    return real(from, to);
}
