#pragma once
// Makes chosen file-system calls of the test process fail, to play folders the tests cannot make
// for real: a file system without hard links (FAT, some network and FUSE mounts) and a rename that
// is refused. Each switch holds while its object lives; nothing fails otherwise.
#include <string>

namespace FileCallFaults {

// link() and linkat() fail with EPERM, as where the file system has no hard links.
class NoHardLinks {
public:
    NoHardLinks();
    ~NoHardLinks();
    NoHardLinks(const NoHardLinks&) = delete;
    NoHardLinks& operator=(const NoHardLinks&) = delete;
};

// rename() to a path that contains `part` fails with EACCES.
class FailingRenamesTo {
public:
    explicit FailingRenamesTo(std::string part);
    ~FailingRenamesTo();
    FailingRenamesTo(const FailingRenamesTo&) = delete;
    FailingRenamesTo& operator=(const FailingRenamesTo&) = delete;
};

} // namespace FileCallFaults
