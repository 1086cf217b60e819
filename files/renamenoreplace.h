// SPDX-License-Identifier: MIT
#pragma once

#include "opendirectory.h"

#include <QString>

// Renames a file of the directory, both names plain file names. Never replaces or writes
// through an existing entry at the new name, not even one that appears during the call, and
// never copies. On failure returns false and, if asked, says why.
bool renameNoReplace(const OpenDirectory &directory, QStringView from, QStringView to,
                     QString *error = nullptr);
