// SPDX-License-Identifier: MIT
#include "writablefiles.h"
#include "systemcalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/statvfs.h>

namespace {

bool hasCapability(int capability, bool permitted)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3] = {};
    if (System::capget(&header, capabilities) != 0)
        return false;
    const __user_cap_data_struct &set = capabilities[capability / 32];
    return (permitted ? set.permitted : set.effective) & (1u << (capability % 32));
}

// Whether this process may write every regular file of the directory, which spares asking
// file by file (a million calls take seconds): so it is on a file system mounted read-write
// when access() would answer with root's power to override file permissions. access() asks
// as the real user and, for root, with the permitted capabilities. The kernel still refuses
// to rename an immutable file; the batch then stops and is undone.
bool mayWriteEveryFile(int directory)
{
    if (System::getuid() != 0 || (System::prctl(PR_GET_SECUREBITS) & SECBIT_NO_SETUID_FIXUP))
        return false;
    struct statvfs fileSystem;
    if (System::fstatvfs(directory, &fileSystem) != 0 || (fileSystem.f_flag & ST_RDONLY))
        return false;
    return hasCapability(CAP_DAC_OVERRIDE, true);
}

} // namespace

bool mayRenameOnlyOwnFiles(int directory)
{
    struct stat status;
    if (System::fstat(directory, &status) != 0 || !(status.st_mode & S_ISVTX) ||
        status.st_uid == System::geteuid())
        return false;
    return !hasCapability(CAP_FOWNER, false);
}

bool belongsToAnotherUser(int directory, const char *name)
{
    struct stat entry;
    return System::fstatat(directory, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           entry.st_uid != System::geteuid();
}

WritableFiles::WritableFiles(int directory)
    : m_directory(directory), m_ownFilesOnly(mayRenameOnlyOwnFiles(directory)),
      m_mayWriteEvery(!m_ownFilesOnly && mayWriteEveryFile(directory))
{
}

bool WritableFiles::isKnownWritable(unsigned char type) const
{
    return type == DT_REG && m_mayWriteEvery;
}

Exclusion WritableFiles::whyNot(const char *name, unsigned char type) const
{
    if (isKnownWritable(type))
        return Exclusion::None;
    if (m_ownFilesOnly) {
        // The entry itself is renamed, a link as a link: its owner is the one that counts.
        struct stat entry;
        if (System::fstatat(m_directory, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return Exclusion::NotWritable;
        if (entry.st_uid != System::geteuid())
            return Exclusion::NotOwnedShared;
    }
    if (type != DT_REG) {
        struct stat status;
        if (System::fstatat(m_directory, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
            return Exclusion::NotWritable;
    }
    return System::faccessat(m_directory, name, W_OK, 0) == 0 ? Exclusion::None
                                                              : Exclusion::NotWritable;
}
