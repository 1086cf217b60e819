// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Why a file of the example's shape is not among the files to rename.
enum class Exclusion {
    None,
    Missing,         // no such file, or it is not a file
    NotRegularFile,  // a directory, a fifo, a device…
    Hidden,          // its name starts with "."
    ReadOnlyVolume,  // the volume is mounted read-only
    NotWritable,     // this user may not write it
    NotOwnedShared,  // in a shared (sticky) folder, only its owner may rename it
    UndecodableName, // its name's bytes do not read as text in this system's encoding
};

// Asks the directory why the named file would be left out; None when nothing stands in the way.
Exclusion whyLeftOut(const QString &directory, const QString &name);
