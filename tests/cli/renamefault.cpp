// SPDX-License-Identifier: MIT
// Preloaded into moltavo-cli or moltavo (LD_PRELOAD) to bring about what a test cannot bring
// about on a real file system, and to show what the program asked of the system:
// - MOLTAVO_FAIL_RENAME_TO: every rename whose new name is one of its lines fails with EIO;
// - MOLTAVO_FAIL_AT: the N-th rename ("rename:N") fails with EIO;
// - MOLTAVO_KILL_AT: the process is killed (SIGKILL) just before the N-th rename ("rename:N"),
//   before the first rename out of a temporary name ("temporary"), or before it writes the mark
//   that completes a journal ("complete");
// - MOLTAVO_STOP_AT: the process stops (SIGSTOP), as a batch still running, just before the
//   N-th rename ("rename:N") or before it writes a journal's draft ("draft"); SIGCONT lets it go
//   on;
// - MOLTAVO_FULL_AT_COMPLETE: writing the mark that completes a journal fails as on a full disk;
// - MOLTAVO_TRACE_CALLS: a file to which each rename, write and fsync is appended as a line
//   ("rename FROM TO", "write PATH", "fsync PATH").
// Both ways to reach renameat2 are covered, the C library's wrapper and syscall().

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool refused(const char *newName)
{
    const char *names = std::getenv("MOLTAVO_FAIL_RENAME_TO");
    if (!names || !newName)
        return false;
    const size_t length = std::strlen(newName);
    for (const char *line = names; *line;) {
        const char *end = std::strchr(line, '\n');
        const size_t lineLength = end ? size_t(end - line) : std::strlen(line);
        if (lineLength == length && std::strncmp(line, newName, length) == 0)
            return true;
        if (!end)
            break;
        line = end + 1;
    }
    return false;
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using Write = ssize_t (*)(int, const void *, size_t);
using Fsync = int (*)(int);

Write realWrite()
{
    static const auto real = next<Write>("write");
    return real;
}

void trace(const std::string &line)
{
    const char *path = std::getenv("MOLTAVO_TRACE_CALLS");
    if (!path)
        return;
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string text = line + '\n';
    realWrite()(fd, text.data(), text.size());
    ::close(fd);
}

std::string pathOf(int fd)
{
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string("?");
}

bool isAt(const char *variable, const char *point)
{
    const char *at = std::getenv(variable);
    return at && std::strcmp(at, point) == 0;
}

bool killAt(const char *point)
{
    return isAt("MOLTAVO_KILL_AT", point);
}

bool stopAt(const char *point)
{
    return isAt("MOLTAVO_STOP_AT", point);
}

bool endsWith(const std::string &text, const char *end)
{
    const size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

// Called before every rename: counts it, kills or stops the process where the test asked, and
// says whether the rename is to fail.
bool beforeRename(const char *oldName, const char *newName)
{
    static long renames = 0;
    ++renames;
    if (std::getenv("MOLTAVO_TRACE_CALLS"))
        trace(std::string("rename ") + oldName + ' ' + newName);
    const std::string point = "rename:" + std::to_string(renames);
    if (killAt(point.c_str()) ||
        (killAt("temporary") && std::strncmp(oldName, ".moltavo-", 9) == 0))
        ::raise(SIGKILL);
    if (stopAt(point.c_str()))
        ::raise(SIGSTOP);
    return refused(newName) || isAt("MOLTAVO_FAIL_AT", point.c_str());
}

} // namespace

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    static const char mark[] = "complete\n";
    if (size == sizeof mark - 1 && std::memcmp(data, mark, size) == 0 && killAt("complete"))
        ::raise(SIGKILL);
    if (stopAt("draft") && fd > 2 && endsWith(pathOf(fd), ".journal.new"))
        ::raise(SIGSTOP);
    if (size == sizeof mark - 1 && std::memcmp(data, mark, size) == 0 &&
        std::getenv("MOLTAVO_FULL_AT_COMPLETE")) {
        errno = ENOSPC;
        return -1;
    }
    if (std::getenv("MOLTAVO_TRACE_CALLS") && fd > 2)
        trace("write " + pathOf(fd));
    return realWrite()(fd, data, size);
}

extern "C" int fsync(int fd)
{
    if (std::getenv("MOLTAVO_TRACE_CALLS"))
        trace("fsync " + pathOf(fd));
    static const auto real = next<Fsync>("fsync");
    return real(fd);
}

extern "C" int renameat2(int oldDirectory, const char *oldName, int newDirectory,
                         const char *newName, unsigned int flags)
{
    if (beforeRename(oldName, newName)) {
        errno = EIO;
        return -1;
    }
    using Renameat2 = int (*)(int, const char *, int, const char *, unsigned int);
    static const auto real = next<Renameat2>("renameat2");
    return real(oldDirectory, oldName, newDirectory, newName, flags);
}

// The arguments are passed on as the six registers that every system call may take.
extern "C" long syscall(long number, ...)
{
    va_list list;
    va_start(list, number);
    long arguments[6];
    for (long &argument : arguments)
        argument = va_arg(list, long);
    va_end(list);
#ifdef SYS_renameat2
    if (number == SYS_renameat2) {
        if (beforeRename(reinterpret_cast<const char *>(arguments[1]),
                         reinterpret_cast<const char *>(arguments[3]))) {
            errno = EIO;
            return -1;
        }
    }
#endif
    using Syscall = long (*)(long, ...);
    static const auto real = next<Syscall>("syscall");
    return real(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                arguments[5]);
}
