// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <optional>

// A file as a batch knows it: its inode number and, where the volume keeps one, its birth time.
// A file removed and made again under the same name may get the same inode number, but it is
// born later.
struct FileIdentity
{
    quint64 inode = 0;
    // Nanoseconds since 1970: found now, the file's birth time; as the batch knew it, the latest
    // birth time it can have. 0 when not known.
    quint64 born = 0;

    // Whether a file found now may be this one: the same inode number, and born no later where
    // both are known.
    bool matches(const FileIdentity &now) const
    {
        return inode == now.inode && (born == 0 || now.born == 0 || now.born <= born);
    }
};

// The identity of the entry `name` of an open directory, the entry itself when it is a link;
// nothing when it is not there.
std::optional<FileIdentity> fileIdentity(int directory, const char *name);
