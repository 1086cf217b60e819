// SPDX-License-Identifier: MIT
#include "testfiles.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <grp.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Builds and clears directory trees straight through system calls, and runs functions in child
// processes with fewer rights. The creators fail on a path that is already taken instead of
// replacing what is there, so a test can put something in the way of a rename and know that it is
// new. The child runners share inChild(), which forks, lets the child give up its rights, and
// carries a list of strings back through a pipe.
bool writeFile(const QByteArray &path, const QByteArray &contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, contents.constData(), contents.size()) == contents.size();
    // close() stands first so that it runs after a failed write too, and its own error counts as a
    // failure.
    return ::close(fd) == 0 && written;
}

bool makeSymlink(const QByteArray &target, const QByteArray &path)
{
    return ::symlink(target.constData(), path.constData()) == 0;
}

bool makeFifo(const QByteArray &path)
{
    return ::mkfifo(path.constData(), 0644) == 0;
}

bool makeSocket(const QByteArray &path)
{
    sockaddr_un address{};
    // The closing zero has to fit as well, which the zeroed address supplies: with the 108 bytes
    // of Linux, the longest path is 107.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Closing the descriptor leaves the socket's name in the directory.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool makeDirectory(const QByteArray &path)
{
    return ::mkdir(path.constData(), 0755) == 0;
}

bool emptyDirectory(const QByteArray &path)
{
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return false;
    // Collected first and removed after closedir(), so the walk never runs over a changing
    // directory and the recursion holds no descriptor open per level.
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    // One failure does not stop the rest: `removed` comes last in each &&, so the next removal is
    // still tried and a false still sticks.
    bool removed = true;
    for (const QByteArray &name : std::as_const(names)) {
        const QByteArray child = path + '/' + name;
        struct stat status;
        // lstat() does not follow links, so a link to a directory is unlinked like a file and its
        // target is left alone.
        if (::lstat(child.constData(), &status) == 0 && S_ISDIR(status.st_mode))
            removed = emptyDirectory(child) && ::rmdir(child.constData()) == 0 && removed;
        else
            removed = ::unlink(child.constData()) == 0 && removed;
    }
    return removed;
}

QString setImmutable(const QByteArray &path, bool immutable)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    int flags = 0;
    int result = ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    if (result == 0) {
        // FS_IOC_SETFLAGS replaces the whole set, so the other attributes are read first and
        // written back.
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        result = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    // Saved before close(), which may change errno.
    const int error = errno;
    ::close(fd);
    return result == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

namespace {

bool capabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

constexpr quint32 dacOverride = 1u << (CAP_DAC_OVERRIDE % 32);

} // namespace

bool mayOverridePermissions()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // access() judges by the real user, and for root by the permitted set, so these two are asked
    // rather than their effective counterparts.
    return ::getuid() == 0 && capabilities(data)
           && (data[CAP_DAC_OVERRIDE / 32].permitted & dacOverride);
}

namespace {

// Runs `work` in a child process once `prepare` has succeeded there, and returns what it
// returned; nothing when the child failed.
std::optional<QStringList> inChild(const std::function<bool()> &prepare,
                                   const std::function<QStringList()> &work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The child leaves through _exit() on each path: as a copy of the parent, it must not run
        // the parent's destructors and exit handlers.
        if (!prepare())
            ::_exit(1);
        // Newlines separate the strings, so one that holds a newline would come back as two.
        const QByteArray answer = work().join(u'\n').toUtf8();
        const bool written = ::write(channel[1], answer.constData(), size_t(answer.size()))
                             == answer.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        return std::nullopt;
    }
    // Read to the end before waiting: a child with more to say than the pipe holds would otherwise
    // block in write() while the parent waits for it. The end is seen only because the parent has
    // closed its own writing side.
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    // split() would turn an empty answer into a list of one empty string.
    if (answer.isEmpty())
        return QStringList();
    return QString::fromUtf8(answer).split(u'\n');
}

} // namespace

std::optional<QStringList> inChildWithoutOverride(const std::function<QStringList()> &work)
{
    return inChild(
        [] {
            __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            if (!capabilities(data))
                return false;
            // Dropped from the permitted set too, from which it could be raised again.
            data[CAP_DAC_OVERRIDE / 32].effective &= ~dacOverride;
            data[CAP_DAC_OVERRIDE / 32].permitted &= ~dacOverride;
            return ::syscall(SYS_capset, &header, data) == 0;
        },
        work);
}

std::optional<QStringList> inChildAsUser(uid_t user, gid_t group,
                                         const std::function<QStringList()> &work)
{
    // As setpriv --reuid --regid --clear-groups: leaving root drops every capability.
    return inChild(
        [user, group] {
            // The user comes last: once it is no longer root, the process may not change its
            // groups.
            return ::setgroups(0, nullptr) == 0 && ::setresgid(group, group, group) == 0 &&
                   ::setresuid(user, user, user) == 0;
        },
        work);
}
