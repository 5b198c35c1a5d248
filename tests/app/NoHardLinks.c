/* Put in front of the C library (LD_PRELOAD) in a run of the game, this answers link() and linkat()
   as a file system without hard links does (FAT, some network and FUSE mounts). */
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

static int refuse(int sourceExists) {
    errno = sourceExists ? EPERM : ENOENT;
    return -1;
}

int link(const char* from, const char* to) {
    (void)to;
    return refuse(access(from, F_OK) == 0);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    (void)toFolder;
    (void)to;
    (void)flags;
    return refuse(faccessat(fromFolder, from, F_OK, 0) == 0);
}
