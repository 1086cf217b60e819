// SPDX-License-Identifier: MIT
#pragma once

#include <dirent.h>
#include <linux/capability.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/types.h>

// Every call that the collection, the batch, the journal and the plan make to the system goes
// through here: one place to read what Moltavo asks of a volume, and to watch or fail it.
// Each takes and returns what the C library's call of the same name does, errno included.
namespace System {

// Files and folders by descriptor.
int open(const char *path, int flags, mode_t mode = 0);
int openat(int directory, const char *name, int flags, mode_t mode = 0);
int close(int descriptor);
int dup(int descriptor);
ssize_t write(int descriptor, const void *bytes, size_t count);
ssize_t pread(int descriptor, void *bytes, size_t count, off_t offset);
off_t lseek(int descriptor, off_t offset, int whence);
int fsync(int descriptor);
int fallocate(int descriptor, int mode, off_t offset, off_t length);
int flock(int descriptor, int operation);

// What a name or a descriptor is.
int stat(const char *path, struct stat *status);
int lstat(const char *path, struct stat *status);
int fstat(int descriptor, struct stat *status);
int fstatat(int directory, const char *name, struct stat *status, int flags);
int statx(int directory, const char *name, int flags, unsigned int mask, struct statx *status);
int fstatfs(int descriptor, struct statfs *volume);
int statvfs(const char *path, struct statvfs *volume);
int fstatvfs(int descriptor, struct statvfs *volume);
int access(const char *path, int mode);
int faccessat(int directory, const char *name, int mode, int flags);
long fpathconf(int descriptor, int name);

// Names in a folder.
int mkdir(const char *path, mode_t mode);
int renameat(int fromDirectory, const char *from, int toDirectory, const char *to);
int renameat2(int fromDirectory, const char *from, int toDirectory, const char *to,
              unsigned int flags);
int linkat(int fromDirectory, const char *from, int toDirectory, const char *to, int flags);
int unlinkat(int directory, const char *name, int flags);
DIR *fdopendir(int descriptor);
struct dirent *readdir(DIR *folder);
void rewinddir(DIR *folder);
int closedir(DIR *folder);
ssize_t getdents64(int directory, void *bytes, size_t count);

// Who runs the program, and with what power.
uid_t getuid();
uid_t geteuid();
struct passwd *getpwuid(uid_t user);
int capget(__user_cap_header_struct *header, __user_cap_data_struct *capabilities);
int prctl(int option);

} // namespace System
