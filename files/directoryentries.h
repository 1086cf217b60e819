// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <functional>

// Calls `visit` with the name, the type (DT_REG, DT_LNK, DT_UNKNOWN, …) and the inode number
// of each entry of the open directory, "." and ".." included, in the order the directory gives
// them. A large directory is read on a thread of its own, so that the system reads on while
// the caller looks at what it has read.
void forEachEntry(
    int directory,
    const std::function<void(const char *name, unsigned char type, quint64 inode)> &visit);
