// SPDX-License-Identifier: MIT
#include "systemcalls.h"

#include <stdio.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace System {

// Forwards each call to the C library function of the same name, or for capget() to the raw system
// call, with no checks, retries or state of its own. The leading :: is needed: inside this
// namespace the bare name would find the wrapper itself and recurse without end. A caller that
// wants errno must read it before another call changes it.
int open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

int openat(int directory, const char *name, int flags, mode_t mode)
{
    return ::openat(directory, name, flags, mode);
}

// On Linux the descriptor is gone even when this fails with EINTR, so a retry could close one that
// another thread has just opened.
int close(int descriptor)
{
    return ::close(descriptor);
}

// The copy shares its file offset and flock() locks with the original, but not the close-on-exec
// flag, which starts cleared.
int dup(int descriptor)
{
    return ::dup(descriptor);
}

ssize_t write(int descriptor, const void *bytes, size_t count)
{
    return ::write(descriptor, bytes, count);
}

ssize_t pread(int descriptor, void *bytes, size_t count, off_t offset)
{
    return ::pread(descriptor, bytes, count, offset);
}

off_t lseek(int descriptor, off_t offset, int whence)
{
    return ::lseek(descriptor, offset, whence);
}

int fsync(int descriptor)
{
    return ::fsync(descriptor);
}

int fallocate(int descriptor, int mode, off_t offset, off_t length)
{
    return ::fallocate(descriptor, mode, offset, length);
}

int flock(int descriptor, int operation)
{
    return ::flock(descriptor, operation);
}

int stat(const char *path, struct stat *status)
{
    return ::stat(path, status);
}

int lstat(const char *path, struct stat *status)
{
    return ::lstat(path, status);
}

int fstat(int descriptor, struct stat *status)
{
    return ::fstat(descriptor, status);
}

int fstatat(int directory, const char *name, struct stat *status, int flags)
{
    return ::fstatat(directory, name, status, flags);
}

int statx(int directory, const char *name, int flags, unsigned int mask, struct statx *status)
{
    return ::statx(directory, name, flags, mask, status);
}

int fstatfs(int descriptor, struct statfs *volume)
{
    return ::fstatfs(descriptor, volume);
}

int statvfs(const char *path, struct statvfs *volume)
{
    return ::statvfs(path, volume);
}

int fstatvfs(int descriptor, struct statvfs *volume)
{
    return ::fstatvfs(descriptor, volume);
}

int access(const char *path, int mode)
{
    return ::access(path, mode);
}

int faccessat(int directory, const char *name, int mode, int flags)
{
    return ::faccessat(directory, name, mode, flags);
}

// A result of -1 with errno left unchanged means that there is no limit, not that the call failed.
long fpathconf(int descriptor, int name)
{
    return ::fpathconf(descriptor, name);
}

int mkdir(const char *path, mode_t mode)
{
    return ::mkdir(path, mode);
}

int renameat(int fromDirectory, const char *from, int toDirectory, const char *to)
{
    return ::renameat(fromDirectory, from, toDirectory, to);
}

int renameat2(int fromDirectory, const char *from, int toDirectory, const char *to,
              unsigned int flags)
{
    return ::renameat2(fromDirectory, from, toDirectory, to, flags);
}

int linkat(int fromDirectory, const char *from, int toDirectory, const char *to, int flags)
{
    return ::linkat(fromDirectory, from, toDirectory, to, flags);
}

int unlinkat(int directory, const char *name, int flags)
{
    return ::unlinkat(directory, name, flags);
}

// On success the stream owns the descriptor and closedir() closes both; on failure the caller
// still has to close it.
DIR *fdopendir(int descriptor)
{
    return ::fdopendir(descriptor);
}

// Null means the end or an error; only an errno set to 0 beforehand tells them apart.
struct dirent *readdir(DIR *folder)
{
    return ::readdir(folder);
}

void rewinddir(DIR *folder)
{
    ::rewinddir(folder);
}

int closedir(DIR *folder)
{
    return ::closedir(folder);
}

ssize_t getdents64(int directory, void *bytes, size_t count)
{
    return ::getdents64(directory, bytes, count);
}

uid_t getuid()
{
    return ::getuid();
}

uid_t geteuid()
{
    return ::geteuid();
}

// The result lies in storage that the library reuses: a later call may overwrite it, and the
// caller must not free it.
struct passwd *getpwuid(uid_t user)
{
    return ::getpwuid(user);
}

int capget(__user_cap_header_struct *header, __user_cap_data_struct *capabilities)
{
    // Goes by number, as glibc's headers declare no capget(). syscall() returns a long, but 0 and
    // -1 fit an int.
    return int(::syscall(SYS_capget, header, capabilities));
}

int prctl(int option)
{
    return ::prctl(option);
}

} // namespace System
