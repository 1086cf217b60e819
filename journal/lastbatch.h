// SPDX-License-Identifier: MIT
#pragma once

#include "fileidentity.h"
#include "namelist.h"
#include "opendirectory.h"

#include <QString>

#include <optional>
#include <vector>

// The last batch made in a folder, as its journal tells it: each file's name before the batch
// and the name the batch gave it.
struct LastBatch
{
    QString journal;     // its name in the state directory
    bool undone = false; // taken back already, or itself the taking back of a batch
    NameList oldNames;
    NameList newNames;
    // Each file's identity (an inode number of 0 when not known), trusted only where
    // identities are kept.
    std::vector<FileIdentity> files;
    bool identitiesKept = true;
};

// The newest finished journal of the directory (the same directory, not only the same path);
// nothing when none is kept.
std::optional<LastBatch> lastBatch(const OpenDirectory &directory);

// Marks the batch taken back, so that it is not taken back twice.
bool markUndone(const QString &journal);
