// SPDX-License-Identifier: MIT
#include "lastbatch.h"

#include "journalfiles.h"
#include "journalfolder.h"
#include "journalformat.h"
#include "statedirectory.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

namespace {

LastBatch pairsOf(const JournalRecord &journal)
{
    LastBatch batch;
    batch.undone = journal.state == JournalState::Undone || journal.kind == JournalKind::Undo;
    batch.identitiesKept = journal.identitiesKept;
    // A file that went round through a temporary name: where it started, by that name.
    QHash<QByteArray, QString> startedAt;
    for (const JournalRecord::Step &step : journal.steps) {
        const char *from = journal.name(step.from);
        const char *to = journal.name(step.to);
        switch (step.move) {
        case RenameOrder::Move::Direct:
            batch.oldNames.append(QFile::decodeName(from));
            batch.newNames.append(QFile::decodeName(to));
            batch.inodes.push_back(step.inode);
            break;
        case RenameOrder::Move::ToTemporary:
            startedAt.insert(QByteArray(to), QFile::decodeName(from));
            break;
        case RenameOrder::Move::FromTemporary:
            batch.oldNames.append(startedAt.take(QByteArray(from)));
            batch.newNames.append(QFile::decodeName(to));
            batch.inodes.push_back(step.inode);
            break;
        }
    }
    return batch;
}

} // namespace

std::optional<LastBatch> lastBatch(const OpenDirectory &directory)
{
    if (!directory.isOpen())
        return std::nullopt;
    const QStringList paths = journalPaths(stateDirectory());
    for (qsizetype i = paths.size() - 1; i >= 0; --i) {
        QFile file(paths.at(i));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const JournalRecord journal = readJournal(file.readAll());
        if (journal.state != JournalState::Complete && journal.state != JournalState::Undone)
            continue;
        if (!isJournalFolder(journal, directory))
            continue;
        LastBatch batch = pairsOf(journal);
        batch.journal = paths.at(i);
        return batch;
    }
    return std::nullopt;
}

bool markUndone(const QString &journal)
{
    const LockedJournal file(journal);
    return file.isLocked() && stateFromTail(file.readTail()) == JournalState::Complete &&
           file.appendSynced(journalUndoneMark);
}
