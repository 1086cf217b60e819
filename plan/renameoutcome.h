// SPDX-License-Identifier: MIT
#pragma once

#include "renameplan.h"

#include <QStringList>

#include <functional>

// How carrying out a plan ended. A failed batch has already been undone.
struct RenameOutcome
{
    bool succeeded = true;
    QString oldName;  // the file whose rename failed
    QString newName;  // the name it was to take
    QString reason;   // why, in the user's words
    QStringList kept; // files that could not get their old names back, as they are now called
};

// Renames every file of a ready plan, all or nothing, never replacing a file. `progress`, if
// given, hears how many renames are done.
RenameOutcome carryOut(const RenamePlan &plan, const std::function<void(qsizetype)> &progress = {});
