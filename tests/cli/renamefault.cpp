// SPDX-License-Identifier: MIT
// Preloaded into moltavo-cli (LD_PRELOAD) to make renames fail that a test cannot make fail on
// a real file system: every rename whose new name is one of the lines of MOLTAVO_FAIL_RENAME_TO
// fails with EIO.
// Both ways to reach renameat2 are covered, the C library's wrapper and syscall().

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/syscall.h>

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

} // namespace

extern "C" int renameat2(int oldDirectory, const char *oldName, int newDirectory,
                         const char *newName, unsigned int flags)
{
    if (refused(newName)) {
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
    if (number == SYS_renameat2 && refused(reinterpret_cast<const char *>(arguments[3]))) {
        errno = EIO;
        return -1;
    }
#endif
    using Syscall = long (*)(long, ...);
    static const auto real = next<Syscall>("syscall");
    return real(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                arguments[5]);
}
