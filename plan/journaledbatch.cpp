// SPDX-License-Identifier: MIT
#include "journaledbatch.h"

#include "batchrename.h"
#include "journalwriter.h"
#include "opendirectory.h"
#include "renameorder.h"
#include "systemreason.h"

#include <cerrno>

namespace {

bool changesAName(const NameList &oldNames, const NameList &newNames)
{
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        if (oldNames.at(i) != newNames.at(i))
            return true;
    }
    return false;
}

} // namespace

RenameOutcome renameUnderJournal(const QString &directoryPath, JournalKind kind,
                                 const NameList &oldNames, const NameList &newNames,
                                 const std::function<void(qsizetype)> &progress,
                                 const WorkProgress *cancel)
{
    RenameOutcome outcome;
    if (!changesAName(oldNames, newNames))
        return outcome;
    const OpenDirectory directory(directoryPath);
    const RenameOrder order(oldNames, newNames);
    JournalWriter journal(kind, directory, order, oldNames, newNames);
    if (!journal.isWritten()) {
        outcome.succeeded = false;
        outcome.failure = RenameOutcome::Failure::Journal;
        outcome.reason = journal.error();
        return outcome;
    }
    const BatchRenameResult result =
        renameInOrder(directory, order, oldNames, newNames, progress, cancel);
    if (result.succeeded()) {
        // A journal left unmarked would undo at the next start a batch the user saw succeed.
        if (!journal.markComplete(directory))
            journal.remove();
        return outcome;
    }
    outcome.succeeded = false;
    outcome.failure = result.errorNumber == ECANCELED ? RenameOutcome::Failure::Cancelled
                                                      : RenameOutcome::Failure::Rename;
    outcome.errorNumber = result.errorNumber;
    outcome.oldName = oldNames.at(result.failedEntry).toString();
    outcome.newName = newNames.at(result.failedEntry).toString();
    outcome.reason = systemReason(result.errorNumber, result.error);
    outcome.kept = undoRenames(directory, order, oldNames, newNames, result.renamed);
    journal.remove();
    return outcome;
}
