// SPDX-License-Identifier: MIT
#include "recovery.h"
#include "systemcalls.h"

#include "cutstep.h"
#include "folderlook.h"
#include "journalfiles.h"
#include "journalfolder.h"
#include "journalformat.h"
#include "opendirectory.h"
#include "renamenoreplace.h"
#include "statedirectory.h"
#include "stepnotes.h"
#include "temporaryname.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = RecoveryReport::Outcome;
using Move = RenameOrder::Move;

// Each file of the batch under its old name or its new one, but the one a step under way may
// have left at a hidden name: when the folder's numbers have changed, the folder at the same
// path is the batch's only if its names say so.
bool holdsTheBatchsFiles(const JournalRecord &journal, const OpenDirectory &directory)
{
    const FolderLook folder(directory.descriptor());
    int missing = 0;
    for (const JournalRecord::Step &step : journal.steps) {
        if (step.move != Move::FromTemporary && !folder.lists(journal.name(step.from)) &&
            !folder.lists(journal.name(step.to)) && ++missing > 1)
            return false;
    }
    return true;
}

// Every file back at its old name (the same file, where the volume keeps identities), and no
// hidden name of the batch or of its putting back left.
bool isAsBefore(const JournalRecord &journal, const FolderLook &folder, const QByteArray &ownPrefix)
{
    for (const JournalRecord::Step &step : journal.steps) {
        if (step.move == Move::FromTemporary)
            continue;
        const FolderLook::Entry entry = folder.look(journal.name(step.from));
        if (!entry.listed ||
            (journal.identitiesKept && step.inode != 0 && entry.inode != step.inode))
            return false;
        if (step.move == Move::ToTemporary && folder.lists(journal.name(step.to)))
            return false;
    }
    QList<QByteArray> prefixes = journal.laterPrefixes;
    prefixes << journal.temporaryPrefix << ownPrefix;
    for (const QByteArray &prefix : prefixes) {
        if (!prefix.isEmpty() && folder.listsNameBeginningWith(prefix))
            return false;
    }
    return true;
}

// Takes the made steps back, last first, with the rename that never replaces a file, and
// stops at the first that cannot be: what is left is still a batch made up to a step, which
// the next start takes on. Returns the number of steps still made.
qsizetype takeBack(const JournalRecord &journal, qsizetype made, const OpenDirectory &directory,
                   StepNotes &notes, RecoveryReport &report)
{
    for (; made > 0; --made) {
        const JournalRecord::Step &step = journal.steps[size_t(made - 1)];
        if (!notes.stepBegins(made - 1, step.move, true) ||
            !renameNoReplace(directory, QFile::decodeName(journal.name(step.to)),
                             QFile::decodeName(journal.name(step.from))))
            return made;
        if (step.move == Move::FromTemporary)
            notes.fromTemporaryNotMade(made - 1);
        else
            ++report.restored;
    }
    return 0;
}

// The files of the steps still made, as they are now called.
void nameKept(const JournalRecord &journal, qsizetype made, const FolderLook &folder,
              RecoveryReport &report)
{
    for (qsizetype i = 0; i < made; ++i) {
        const char *name = journal.name(journal.steps[size_t(i)].to);
        const QString decoded = QFile::decodeName(name);
        if (folder.lists(name) && !report.kept.contains(decoded))
            report.kept.append(decoded);
    }
}

// Puts the batch back under its own journal, which takes a note of every means, step and
// hidden name this process may use before it uses it. Returns whether the folder is now as it
// was before the batch.
bool putBack(const JournalRecord &journal, OpenDirectory &directory, const LockedJournal &file,
             RecoveryReport &report)
{
    const QByteArray ownPrefix = QFile::encodeName(temporaryPrefix());
    if (!file.appendSynced(journalPrefixNote(ownPrefix)))
        return false;
    StepNotes notes([&file](const QByteArray &note) { return file.appendSynced(note); },
                    journal.identitiesKept, journal.mayLink || journal.mayReserve);
    directory.setMeansWitness([&notes](RenameMeans means) { return notes.meansLearned(means); });
    FolderLook folder(directory.descriptor());
    qsizetype made = settleCutBatch(journal, directory, folder);
    made = takeBack(journal, made, directory, notes, report);
    directory.setMeansWitness({});
    syncDirectory(directory.descriptor());
    folder.refresh();
    nameKept(journal, made, folder, report);
    return report.kept.isEmpty() && isAsBefore(journal, folder, ownPrefix);
}

void setAside(const StateFolder &state, RecoveryReport &report, Outcome outcome)
{
    report.outcome = outcome;
    const QString name = QFileInfo(report.journal).fileName();
    const QString aside = name + QStringLiteral(".damaged");
    if (System::renameat(state.descriptor(), QFile::encodeName(name).constData(),
                         state.descriptor(), QFile::encodeName(aside).constData()) == 0)
        report.journal = state.filePath(aside);
}

void removeJournal(const StateFolder &state, const LockedJournal &file)
{
    System::unlinkat(state.descriptor(),
                     QFile::encodeName(QFileInfo(file.path()).fileName()).constData(), 0);
    syncDirectory(state.descriptor());
}

RecoveryReport refused(const QString &journal, JournalRefusal refusal)
{
    RecoveryReport report;
    report.outcome = Outcome::Refused;
    report.refusal = refusal;
    report.journal = journal;
    return report;
}

// Nothing when the journal turns out finished: its last mark was only half written.
std::optional<RecoveryReport> recover(const StateFolder &state, const LockedJournal &file)
{
    RecoveryReport report;
    report.journal = file.path();
    const std::optional<QByteArray> bytes = file.readAll();
    if (!bytes) {
        report.refusal = JournalRefusal::TooLarge;
        setAside(state, report, Outcome::Refused);
        return report;
    }
    const JournalRecord journal = readJournal(*bytes);
    report.directory = QFile::decodeName(journal.directory);
    switch (journal.state) {
    case JournalState::LeavesFolder:
        report.refusal = JournalRefusal::NamesOutsideFolder;
        setAside(state, report, Outcome::Refused);
        return report;
    case JournalState::Damaged:
        setAside(state, report, Outcome::Damaged);
        return report;
    case JournalState::Foreign:
        setAside(state, report, Outcome::Foreign);
        return report;
    case JournalState::Complete:
    case JournalState::Undone:
        return std::nullopt;
    case JournalState::Unfinished:
        break;
    }
    OpenDirectory directory(report.directory);
    struct stat identity;
    if (!directory.isOpen() || System::fstat(directory.descriptor(), &identity) != 0) {
        setAside(state, report, Outcome::DirectoryGone);
        return report;
    }
    // Where the folder's numbers changed, its names must say it is the batch's.
    const bool numbersChanged =
        quint64(identity.st_dev) != journal.device || quint64(identity.st_ino) != journal.inode;
    if (!isJournalFolder(journal, directory) ||
        (numbersChanged && !holdsTheBatchsFiles(journal, directory))) {
        setAside(state, report, Outcome::DirectoryChanged);
        return report;
    }
    if (putBack(journal, directory, file, report))
        removeJournal(state, file);
    return report;
}

} // namespace

std::vector<RecoveryReport> putBackSetAsideBatches(const QString &directory)
{
    const StateFolder state;
    std::vector<RecoveryReport> reports;
    if (!state.isTrusted())
        return reports;
    const QStringList names = state.names(u".journal.damaged");
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const LockedJournal file(state, names.at(i));
        if (!file.isLocked())
            continue;
        const std::optional<QByteArray> bytes = file.readAll();
        if (!bytes)
            continue;
        const JournalRecord journal = readJournal(*bytes);
        if (journal.state != JournalState::Unfinished ||
            QFile::decodeName(journal.directory) != directory)
            continue;
        OpenDirectory open(directory);
        if (!open.isOpen() || !holdsTheBatchsFiles(journal, open))
            continue;
        RecoveryReport report;
        report.journal = file.path();
        report.directory = directory;
        if (putBack(journal, open, file, report))
            System::unlinkat(state.descriptor(), QFile::encodeName(names.at(i)).constData(), 0);
        reports.push_back(std::move(report));
    }
    if (!reports.empty())
        syncDirectory(state.descriptor());
    return reports;
}

std::vector<RecoveryReport> recoverUnfinishedBatches()
{
    const StateFolder state;
    std::vector<RecoveryReport> reports;
    if (!state.isTrusted()) {
        if (!state.isMissing())
            reports.push_back(refused(state.path(), state.refusal()));
        return reports;
    }
    const QStringList names = state.names(u".journal");
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const LockedJournal file(state, names.at(i));
        if (file.refusal() != JournalRefusal::None) {
            reports.push_back(refused(file.path(), file.refusal()));
            continue;
        }
        if (!file.isLocked() || stateFromTail(file.readTail()) != JournalState::Unfinished)
            continue;
        if (std::optional<RecoveryReport> report = recover(state, file))
            reports.push_back(std::move(*report));
    }
    if (!reports.empty())
        syncDirectory(state.descriptor());
    removeAbandonedDrafts(state);
    return reports;
}
