// SPDX-License-Identifier: MIT
#pragma once

#include "opendirectory.h"

#include <QString>

// Renames a file of the directory, both names plain file names. Never replaces or writes
// through an existing entry at the new name, not even one that appears during the call, and
// never copies. On a volume that finds names whatever their case, a change of case only goes
// through. On failure returns false and, if asked, says why: the system's reason and its errno
// (0 when the refusal is this function's own, as for a name that is not plain).
bool renameNoReplace(const OpenDirectory &directory, QStringView from, QStringView to,
                     QString *error = nullptr, int *errorNumber = nullptr);
// The same for names already encoded as the system takes them, each one checked by
// encodePlainFileName.
bool renameEncodedNoReplace(const OpenDirectory &directory, const char *from, const char *to,
                            QString *error = nullptr, int *errorNumber = nullptr);
