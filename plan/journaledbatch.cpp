// SPDX-License-Identifier: MIT
#include "journaledbatch.h"
#include "systemcalls.h"

#include "batchrename.h"
#include "fileidentities.h"
#include "journalrefusalreason.h"
#include "journalwriter.h"
#include "opendirectory.h"
#include "renameorder.h"
#include "systemreason.h"
#include "visiblename.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>

namespace {

// Carries out a batch of renames so that it either completes or is taken back. The old and new
// names are parallel lists, and one rename order built from them serves the journal, the renames
// and the undoing alike. The journal is written before the first rename and marked complete after
// the last; a failure at either later stage leads to the same undoing. An early return before the
// renames leaves the files as they were.
bool changesAName(const NameList &oldNames, const NameList &newNames)
{
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        if (oldNames.at(i) != newNames.at(i))
            return true;
    }
    return false;
}

// Whether the path the user gave still leads to the directory that was read.
bool stillAtItsPath(const OpenDirectory &directory)
{
    // Device and inode together identify a directory. The descriptor keeps to the one opened,
    // while the path is resolved anew, so a folder put in its place under the same path shows
    // another pair. A failed call counts as a mismatch.
    struct stat held, atPath;
    return directory.isOpen() && System::fstat(directory.descriptor(), &held) == 0 &&
           System::stat(QFile::encodeName(directory.path()).constData(), &atPath) == 0 &&
           held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino;
}

} // namespace

RenameOutcome renameUnderJournal(const OpenDirectory &directory, JournalKind kind,
                                 const NameList &oldNames, const NameList &newNames,
                                 const std::function<void(qsizetype)> &progress,
                                 const WorkProgress *cancel)
{
    RenameOutcome outcome;
    // The outcome goes back as constructed, which is also how a completed batch is reported.
    if (!changesAName(oldNames, newNames))
        return outcome;
    if (!stillAtItsPath(directory)) {
        outcome.succeeded = false;
        outcome.failure = RenameOutcome::Failure::FolderMoved;
        outcome.reason = QCoreApplication::translate(
                             "RenameOutcome",
                             "«%1» non è più la cartella i cui file sono stati mostrati: è stata "
                             "spostata o sostituita, e nessun file è stato toccato")
                             .arg(visibleName(directory.path()));
        return outcome;
    }
    // The files go in the order the folder lists them, which its index finds fastest.
    const ListedFiles listed = listFiles(directory.descriptor(), oldNames);
    // Built before the journal, which records the batch with this same order.
    const RenameOrder order(oldNames, newNames, volumeKind(directory.descriptor()),
                            listed.listingOrder);
    JournalWriter journal(kind, directory, order, oldNames, newNames, listed);
    if (!journal.isWritten()) {
        outcome.succeeded = false;
        outcome.failure = RenameOutcome::Failure::Journal;
        // A refusal without an error text is explained in words, together with the folder
        // concerned; otherwise the journal's own error text is shown.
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
    const BatchRenameResult result =
        renameInOrder(directory, order, oldNames, newNames, progress, journal.witness(), cancel);
    // The mark is tried only after every rename succeeded. If it fails, control goes on to the
    // undoing below, just as after a failed rename.
    if (result.succeeded() && journal.markComplete(directory))
        return outcome;
    outcome.succeeded = false;
    if (result.succeeded()) {
        // Not known to be complete on disk, the batch is not a success: it is taken back whole.
        outcome.failure = RenameOutcome::Failure::CompleteMark;
        outcome.reason =
            QCoreApplication::translate(
                "RenameOutcome", "il giornale dell'operazione non si può segnare come completo: %1")
                .arg(visibleName(journal.error()));
    } else {
        // ECANCELED is how a stop asked for by the user arrives here, so it is told apart from a
        // real failure, though both are undone.
        outcome.failure = result.errorNumber == ECANCELED ? RenameOutcome::Failure::Cancelled
                                                          : RenameOutcome::Failure::Rename;
        outcome.errorNumber = result.errorNumber;
        // One index serves both lists, giving the old and the new name of the entry that stopped
        // the batch.
        outcome.oldName = oldNames.at(result.failedEntry).toString();
        outcome.newName = newNames.at(result.failedEntry).toString();
        outcome.reason = systemReason(result.errorNumber, result.error);
    }
    // Undoes what the result lists as renamed, in terms of the same order and names. The journal
    // must still exist during this step: were the program to stop halfway, it would be the record
    // of what remains to be given back.
    outcome.kept =
        undoRenames(directory, order, oldNames, newNames, result.renamed, journal.witness());
    // Files not given back stay in the journal, for the next start to try again.
    if (outcome.kept.isEmpty())
        journal.remove();
    return outcome;
}
