// SPDX-License-Identifier: MIT
#include "journaledbatch.h"

#include "batchrename.h"
#include "journalwriter.h"
#include "opendirectory.h"
#include "renameorder.h"
#include "systemreason.h"

#include <QCoreApplication>

RenameOutcome renameUnderJournal(const QString &directoryPath, JournalKind kind,
                                 const NameList &oldNames, const NameList &newNames,
                                 const std::function<void(qsizetype)> &progress)
{
    OpenDirectory directory(directoryPath);
    const RenameOrder order(oldNames, newNames);
    RenameOutcome outcome;
    JournalWriter journal(kind, directory, order, oldNames, newNames);
    if (!journal.isWritten()) {
        outcome.succeeded = false;
        outcome.reason = QCoreApplication::translate(
                             "RenameOutcome", "il giornale dell'operazione non si può scrivere: %1")
                             .arg(journal.error());
        return outcome;
    }
    const BatchRenameResult result =
        renameInOrder(directory, order, oldNames, newNames, progress, journal.witness());
    if (result.succeeded()) {
        // A journal left unmarked would undo at the next start a batch the user saw succeed.
        if (!journal.markComplete(directory))
            journal.remove();
        return outcome;
    }
    outcome.succeeded = false;
    outcome.oldName = oldNames.at(result.failedEntry).toString();
    outcome.newName = newNames.at(result.failedEntry).toString();
    outcome.reason = systemReason(result.errorNumber, result.error);
    outcome.kept =
        undoRenames(directory, order, oldNames, newNames, result.renamed, journal.witness());
    // Files not given back stay in the journal, for the next start to try again.
    if (outcome.kept.isEmpty())
        journal.remove();
    return outcome;
}
