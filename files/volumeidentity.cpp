// SPDX-License-Identifier: MIT
#include "volumeidentity.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#endif

namespace {

constexpr long fuseMagic = 0x65735546;
constexpr long fatMagic = 0x4d44;
constexpr long exfatMagic = 0x2011BAB0;

} // namespace

bool keepsFileIdentities(int directory)
{
#ifdef Q_OS_WIN
    Q_UNUSED(directory);
    return false;
#else
    struct statfs volume;
    if (::fstatfs(directory, &volume) != 0)
        return false;
    const long type = long(volume.f_type);
    return type != fuseMagic && type != fatMagic && type != exfatMagic;
#endif
}

quint64 birthTimeOf(int descriptor)
{
#if defined(Q_OS_LINUX) && defined(STATX_BTIME)
    struct statx status;
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_BTIME, &status) != 0 ||
        !(status.stx_mask & STATX_BTIME))
        return 0;
    return quint64(status.stx_btime.tv_sec) * 1000000000ULL + status.stx_btime.tv_nsec;
#else
    Q_UNUSED(descriptor);
    return 0;
#endif
}
