// SPDX-License-Identifier: MIT
#include "noreplacemeans.h"
#include "systemcalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int renameat2NoReplace(int directory, const char *from, const char *to)
{
    return System::renameat2(directory, from, directory, to, RENAME_NOREPLACE);
}

// How a volume says it lacks the flag (FUSE and older kernels: EINVAL), or hard links (FAT and
// exFAT: EPERM).
bool refusesFlag(int errorNumber)
{
    return errorNumber == EINVAL || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP;
}

bool refusesLinks(int errorNumber)
{
    return errorNumber == EPERM || errorNumber == EOPNOTSUPP || errorNumber == ENOSYS;
}

// Only the empty file that was created is removed: anything another program put there stays.
void removeReservation(int directory, const char *target, const struct stat &reserved)
{
    struct stat now;
    if (System::fstatat(directory, target, &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == reserved.st_dev && now.st_ino == reserved.st_ino && S_ISREG(now.st_mode) &&
        now.st_size == 0)
        System::unlinkat(directory, target, 0);
}

int renameOntoReservation(int directory, const char *source, const char *target)
{
    const int reservation = System::openat(
        directory, target, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (reservation < 0)
        return errno;
    int result = 0;
    struct stat reserved;
    if (System::fstat(reservation, &reserved) != 0) {
        result = errno;
        System::unlinkat(directory, target, 0);
    } else if (System::renameat(directory, source, directory, target) != 0) {
        result = errno;
        removeReservation(directory, target, reserved);
    }
    System::close(reservation);
    return result;
}

} // namespace

int renameByStrongestMeans(const OpenDirectory &directory, const char *source, const char *target)
{
    const int fd = directory.descriptor();
    switch (directory.renameMeans()) {
    case RenameMeans::NoReplaceFlag:
        // The file system refuses to replace, in one atomic step: nothing can ever be lost.
        if (renameat2NoReplace(fd, source, target) == 0)
            return 0;
        if (!refusesFlag(errno))
            return errno;
        if (!directory.learnRenameMeans(RenameMeans::LinkThenUnlink))
            return EIO;
        [[fallthrough]];
    case RenameMeans::LinkThenUnlink:
        // A hard link never replaces either, and is atomic; for a moment the file has both
        // names, and if the old name cannot be removed the new one is taken back.
        if (System::linkat(fd, source, fd, target, 0) == 0) {
            if (System::unlinkat(fd, source, 0) == 0)
                return 0;
            const int unlinkError = errno;
            System::unlinkat(fd, target, 0);
            return unlinkError;
        }
        if (!refusesLinks(errno))
            return errno;
        if (!directory.learnRenameMeans(RenameMeans::Reservation))
            return EIO;
        [[fallthrough]];
    case RenameMeans::Reservation:
        // The exclusive creation refuses an existing target, a link included; the plain rename
        // then replaces only the reservation. A file can be lost only if another program
        // removes the reservation and puts a file at its name between the two calls.
        return renameOntoReservation(fd, source, target);
    }
    return EINVAL;
}
