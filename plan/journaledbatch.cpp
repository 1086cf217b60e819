// SPDX-License-Identifier: MIT
#include "journaledbatch.h"

#include "batchrename.h"
#include "journalrefusalreason.h"
#include "journalwriter.h"
#include "opendirectory.h"
#include "renameorder.h"
#include "systemreason.h"
#include "visiblename.h"

#include <QCoreApplication>

RenameOutcome renameUnderJournal(const QString &directoryPath, JournalKind kind,
                                 const NameList &oldNames, const NameList &newNames,
                                 const std::function<void(qsizetype)> &progress)
{
    const OpenDirectory directory(directoryPath);
    const RenameOrder order(oldNames, newNames);
    RenameOutcome outcome;
    JournalWriter journal(kind, directory, order, oldNames, newNames);
    if (!journal.isWritten()) {
        outcome.succeeded = false;
        if (journal.refusal() != JournalRefusal::None && journal.error().isEmpty())
            outcome.reason =
                QCoreApplication::translate(
                    "RenameOutcome", "il giornale dell'operazione non si può scrivere in «%1»: %2")
                    .arg(visibleName(journal.stateDirectory()),
                         journalRefusalReason(journal.refusal()));
        else
            outcome.reason =
                QCoreApplication::translate("RenameOutcome",
                                            "il giornale dell'operazione non si può scrivere: %1")
                    .arg(visibleName(journal.error()));
        return outcome;
    }
    const BatchRenameResult result = renameInOrder(directory, order, oldNames, newNames, progress);
    if (result.succeeded() && journal.markComplete(directory))
        return outcome;
    outcome.succeeded = false;
    if (result.succeeded()) {
        // Not known to be complete on disk, the batch is not a success: it is taken back whole.
        outcome.reason =
            QCoreApplication::translate(
                "RenameOutcome", "il giornale dell'operazione non si può segnare come completo: %1")
                .arg(visibleName(journal.error()));
    } else {
        outcome.oldName = oldNames.at(result.failedEntry).toString();
        outcome.newName = newNames.at(result.failedEntry).toString();
        outcome.reason = systemReason(result.errorNumber, result.error);
    }
    outcome.kept = undoRenames(directory, order, oldNames, newNames, result.renamed);
    journal.remove();
    return outcome;
}
