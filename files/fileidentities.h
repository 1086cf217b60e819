// SPDX-License-Identifier: MIT
#pragma once

#include "fileidentity.h"
#include "largeallocator.h"
#include "namelist.h"

// Many files of an open directory as one listing of it finds them.
struct ListedFiles
{
    // When the listing began: every file it found was born no later.
    quint64 takenAt = 0;
    // The inode number of each file, in the order of the names asked for; 0 where it cannot be
    // read.
    LargeVector<quint64> inodes;
    // The names' indices in the order the directory lists them, names it does not list last.
    // Going through files in this order is the directory's own fastest way.
    LargeVector<quint32> listingOrder;
};

// The numbers come from the listing where its numbers are the files' own (asked of a few files
// to be sure), else from a call per file spread over every core.
ListedFiles listFiles(int directory, const NameList &names);
