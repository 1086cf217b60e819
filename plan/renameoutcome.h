// SPDX-License-Identifier: MIT
#pragma once

#include "renameplan.h"
#include "rowchecks.h"

#include <QStringList>

#include <functional>

// How carrying out a plan ended. A failed batch has already been undone.
struct RenameOutcome
{
    enum class Failure {
        None,
        Journal,      // the journal could not be written: no file was touched
        Rename,       // `oldName` could not take `newName`, for `errorNumber`
        Cancelled,    // the user stopped the batch
        FolderMoved,  // the folder's path leads elsewhere now: no file was touched
        CompleteMark, // every rename was done but the journal could not be marked complete
    };

    bool succeeded = true;
    Failure failure = Failure::None;
    QString oldName;     // the file whose rename failed
    QString newName;     // the name it was to take
    QString reason;      // why, in the user's words
    int errorNumber = 0; // the system's reason, when it gave one
    QStringList kept;    // files that could not get their old names back, as they are now called
};

// Renames every file of a ready plan, all or nothing, never replacing a file. `progress`, if
// given, hears how many renames are done; `cancel`, if given, may stop the batch, which is then
// undone like a failed one.
RenameOutcome carryOut(const RenamePlan &plan, const std::function<void(qsizetype)> &progress = {},
                       const WorkProgress *cancel = nullptr);
// The same for the rows of the plan that are checked; the others keep their names.
RenameOutcome carryOut(const RenamePlan &plan, const RowChecks &checks,
                       const std::function<void(qsizetype)> &progress = {},
                       const WorkProgress *cancel = nullptr);
