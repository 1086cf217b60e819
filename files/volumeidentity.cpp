// SPDX-License-Identifier: MIT
#include "volumeidentity.h"

#ifndef Q_OS_WIN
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
