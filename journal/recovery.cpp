// SPDX-License-Identifier: MIT
#include "recovery.h"

#include "journalfiles.h"
#include "journalformat.h"
#include "opendirectory.h"
#include "renamenoreplace.h"
#include "statedirectory.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = RecoveryReport::Outcome;

bool exists(int directory, const char *name, quint64 *inode = nullptr)
{
    struct stat status;
    if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (inode)
        *inode = status.st_ino;
    return true;
}

// Whether step i was made, given that every step before the last one made was made too.
// A step's new name holds a file and its old name none; but a swap looks the same before and
// after by its names, so a step out of a temporary name is known by the file it brought.
bool wasMade(const JournalRecord &journal, const JournalRecord::Step &step, int directory)
{
    if (step.move == RenameOrder::Move::FromTemporary) {
        quint64 inode = 0;
        return exists(directory, journal.name(step.to), &inode) && inode == step.inode;
    }
    return exists(directory, journal.name(step.to)) && !exists(directory, journal.name(step.from));
}

// A volume without the no-replace flag renames by a hard link at the new name, then removes the
// old one: cut between the two, the step left the file under both names. The new one goes.
void dropHalfMadeLink(const JournalRecord &journal, const JournalRecord::Step &step, int directory)
{
    quint64 from = 0, to = 0;
    if (exists(directory, journal.name(step.from), &from) &&
        exists(directory, journal.name(step.to), &to) && from == to)
        ::unlinkat(directory, journal.name(step.to), 0);
}

void putBack(const JournalRecord &journal, const OpenDirectory &directory, RecoveryReport &report)
{
    qsizetype made = qsizetype(journal.steps.size());
    while (made > 0 && !wasMade(journal, journal.steps[size_t(made - 1)], directory.descriptor()))
        --made;
    if (made < qsizetype(journal.steps.size()))
        dropHalfMadeLink(journal, journal.steps[size_t(made)], directory.descriptor());
    for (qsizetype i = made - 1; i >= 0; --i) {
        const JournalRecord::Step &step = journal.steps[size_t(i)];
        const QString from = QFile::decodeName(journal.name(step.from));
        const QString to = QFile::decodeName(journal.name(step.to));
        if (!renameNoReplace(directory, to, from))
            report.kept.prepend(to);
        else if (step.move != RenameOrder::Move::FromTemporary)
            ++report.restored;
    }
    syncDirectory(directory.descriptor());
}

void setAside(const StateFolder &state, RecoveryReport &report, Outcome outcome)
{
    report.outcome = outcome;
    const QString name = QFileInfo(report.journal).fileName();
    const QString aside = name + QStringLiteral(".damaged");
    if (::renameat(state.descriptor(), QFile::encodeName(name).constData(), state.descriptor(),
                   QFile::encodeName(aside).constData()) == 0)
        report.journal = state.filePath(aside);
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
    const OpenDirectory directory(report.directory);
    struct stat identity;
    if (!directory.isOpen() || ::fstat(directory.descriptor(), &identity) != 0) {
        setAside(state, report, Outcome::DirectoryGone);
        return report;
    }
    if (quint64(identity.st_dev) != journal.device || quint64(identity.st_ino) != journal.inode) {
        setAside(state, report, Outcome::DirectoryChanged);
        return report;
    }
    putBack(journal, directory, report);
    QFile::remove(file.path());
    return report;
}

} // namespace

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
