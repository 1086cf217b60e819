// SPDX-License-Identifier: MIT
#include "renamefaults.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace RenameFaults {
namespace {

// One fault waiting for its call. It serves once: intercept() takes it out of the list when that
// call arrives, so failing two calls takes two entries.
struct Fault
{
    Call call;
    int at; // index of the call, counted since the last disarm()
    int errorNumber;
    std::function<void()> before;
};

// Shared by the test-side functions and the replaced C functions. The mutex guards the list and
// the counters, while the two atomics are read without it. The arrays are indexed by int(Call), so
// their length must cover each enumerator, as must the loop in disarm().
struct State
{
    std::recursive_mutex mutex;
    std::vector<Fault> faults;
    int calls[5] = {};
    int failEvery[5] = {};
    int fired = 0;
    int failedEvery = 0;
    std::atomic<std::size_t> directoryReadLimit{0};
    std::atomic<unsigned> accessCheckDelay{0};
};

State &state()
{
    // Constructed on first use, so a call that arrives during static initialization already finds
    // it ready.
    static State s;
    return s;
}

// Counts the call and returns the errno with which it must fail, or 0 to let it through.
int intercept(Call call)
{
    State &s = state();
    std::unique_lock lock(s.mutex);
    // The call is counted whether or not it fails, and the index is the count before it: the first
    // call after disarm() is 0.
    const int index = s.calls[int(call)]++;
    for (auto it = s.faults.begin(); it != s.faults.end(); ++it) {
        if (it->call != call || it->at != index)
            continue;
        // Moved out before erase() destroys the element, as the hook and the errno are still
        // needed.
        const Fault fault = std::move(*it);
        s.faults.erase(it);
        ++s.fired;
        lock.unlock(); // the hook may itself rename or unlink
        if (fault.before)
            fault.before();
        // A fault with errno 0 has run its hook and lets the real call follow, even while
        // failEvery() is set for this kind of call.
        return fault.errorNumber;
    }
    if (s.failEvery[int(call)] != 0) {
        ++s.failedEvery;
        return s.failEvery[int(call)];
    }
    return 0;
}

std::size_t directoryReadLimit()
{
    return state().directoryReadLimit;
}

// RTLD_NEXT searches after the object that asks, so it passes over the definitions below; finding
// those again would make each of them call itself without end.
template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

void arm(Call call, int n, int errorNumber, std::function<void()> before)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    // Stored as an absolute index: with 3 calls already counted, n = 0 waits for index 3 and n = 2
    // for index 5.
    s.faults.push_back({call, s.calls[int(call)] + n, errorNumber, std::move(before)});
}

void failEvery(Call call, int errorNumber)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.failEvery[int(call)] = errorNumber;
}

// The totals behind fired() and failedEvery() are left alone, so they add up over a whole run even
// with a disarm() around each test.
void disarm()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.faults.clear();
    for (int i = 0; i < 5; ++i) {
        s.calls[i] = 0;
        s.failEvery[i] = 0;
    }
    s.directoryReadLimit = 0;
    s.accessCheckDelay = 0;
}

int calls(Call call)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.calls[int(call)];
}

int fired()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.fired;
}

int failedEvery()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.failedEvery;
}

void limitDirectoryReads(std::size_t bytes)
{
    state().directoryReadLimit = bytes;
}

void slowAccessChecks(unsigned microseconds)
{
    state().accessCheckDelay = microseconds;
}

} // namespace RenameFaults

using RenameFaults::Call;

extern "C" int faccessat(int directory, const char *name, int mode, int flags) noexcept
{
    using Faccessat = int (*)(int, const char *, int, int);
    static const auto real = RenameFaults::next<Faccessat>("faccessat");
    if (const unsigned delay = RenameFaults::state().accessCheckDelay)
        ::usleep(delay);
    return real(directory, name, mode, flags);
}

// The pattern of the counted calls: intercept() decides first, and a fault answers with errno and
// -1 as the C library would. The real function is looked up once, by the first call that goes
// through. A hook must not throw, since an exception would end the process at noexcept.
extern "C" int renameat2(int oldDirectory, const char *oldName, int newDirectory,
                         const char *newName, unsigned int flags) noexcept
{
    if (const int error = RenameFaults::intercept(Call::Renameat2)) {
        errno = error;
        return -1;
    }
    using Renameat2 = int (*)(int, const char *, int, const char *, unsigned int);
    static const auto real = RenameFaults::next<Renameat2>("renameat2");
    return real(oldDirectory, oldName, newDirectory, newName, flags);
}

extern "C" int linkat(int oldDirectory, const char *oldName, int newDirectory, const char *newName,
                      int flags) noexcept
{
    if (const int error = RenameFaults::intercept(Call::Linkat)) {
        errno = error;
        return -1;
    }
    using Linkat = int (*)(int, const char *, int, const char *, int);
    static const auto real = RenameFaults::next<Linkat>("linkat");
    return real(oldDirectory, oldName, newDirectory, newName, flags);
}

extern "C" int unlinkat(int directory, const char *name, int flags) noexcept
{
    if (const int error = RenameFaults::intercept(Call::Unlinkat)) {
        errno = error;
        return -1;
    }
    using Unlinkat = int (*)(int, const char *, int);
    static const auto real = RenameFaults::next<Unlinkat>("unlinkat");
    return real(directory, name, flags);
}

extern "C" ssize_t getdents64(int directory, void *buffer, size_t length) noexcept
{
    // Never below one large entry, which the system could not hand out at all.
    constexpr size_t oneEntry = 280;
    const size_t limit = RenameFaults::directoryReadLimit();
    // A limit of 1 with a buffer of 32768 bytes gives min(32768, max(1, 280)) = 280, and a limit
    // of 1000 gives 1000. A caller's smaller buffer is never enlarged.
    if (limit > 0)
        length = std::min(length, std::max(limit, oneEntry));
    using Getdents64 = ssize_t (*)(int, void *, size_t);
    static const auto real = RenameFaults::next<Getdents64>("getdents64");
    return real(directory, buffer, length);
}

extern "C" int renameat(int oldDirectory, const char *oldName, int newDirectory,
                        const char *newName) noexcept
{
    if (const int error = RenameFaults::intercept(Call::Renameat)) {
        errno = error;
        return -1;
    }
    using Renameat = int (*)(int, const char *, int, const char *);
    static const auto real = RenameFaults::next<Renameat>("renameat");
    return real(oldDirectory, oldName, newDirectory, newName);
}

// The mode is read only where the flags say it was passed.
extern "C" int openat(int directory, const char *name, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list list;
        va_start(list, flags);
        mode = va_arg(list, mode_t);
        va_end(list);
    }
    if (const int error = RenameFaults::intercept(Call::Openat)) {
        errno = error;
        return -1;
    }
    using Openat = int (*)(int, const char *, int, ...);
    static const auto real = RenameFaults::next<Openat>("openat");
    // Where no mode was passed, the 0 goes along in its place.
    return real(directory, name, flags, mode);
}
