// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include "exclusion.h"

// Whether the open directory is a shared one (sticky, as /tmp) where this process may rename
// only the entries it owns: it owns neither the directory nor the power to override that.
bool mayRenameOnlyOwnFiles(int directory);

// Whether the entry `name` of the directory, the entry itself when it is a link, is there and
// belongs to another user than this process's.
bool belongsToAnotherUser(int directory, const char *name);

// Tells the regular files of an open directory (or links to them) that this process may write,
// as access() answers, and may rename there, without asking for each file when the answer is
// known beforehand.
class WritableFiles
{
public:
    explicit WritableFiles(int directory);

    // The name and the type that the directory's entry gives (DT_REG, DT_LNK, DT_UNKNOWN, …):
    // None when this process may write and rename it, else NotOwnedShared or NotWritable.
    Exclusion whyNot(const char *name, unsigned char type) const;
    // Whether whyNot() answers None for every entry of this type without asking the system.
    bool isKnownWritable(unsigned char type) const;

private:
    int m_directory;
    bool m_ownFilesOnly;
    bool m_mayWriteEvery;
};
