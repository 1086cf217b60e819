// SPDX-License-Identifier: MIT
#include "fileidentity.h"
#include "systemcalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

std::optional<FileIdentity> fileIdentity(int directory, const char *name)
{
    // One call for both: a batch of a million files reads them all before its first rename.
    struct statx extended;
    if (System::statx(directory, name, AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &extended) ==
        0) {
        FileIdentity identity{extended.stx_ino, 0};
        if (extended.stx_mask & STATX_BTIME)
            identity.born =
                quint64(extended.stx_btime.tv_sec) * 1000000000ULL + extended.stx_btime.tv_nsec;
        return identity;
    }
    if (errno != ENOSYS)
        return std::nullopt;
    struct stat status;
    if (System::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_ino), 0};
}
