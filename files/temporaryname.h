// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Where a file waits between two renames of this process: hidden, plainly the program's own,
// and held by no file. The same entry of a batch always waits at the same name, so that an
// undo finds it; a file that changes only the case of its name waits at a name of its own.
QString temporaryName(qsizetype entry);
QString temporaryNameForCaseChange();
