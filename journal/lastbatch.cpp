// SPDX-License-Identifier: MIT
#include "lastbatch.h"

#include "journalfiles.h"
#include "journalfolder.h"
#include "journalformat.h"
#include "statedirectory.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <numeric>

#include <sys/stat.h>

namespace {

// Finds the last finished batch of a folder and turns its journal back into pairs of old and new
// names. lastBatch walks the journals from the end of the list, pairsOf joins the two steps of a
// file that went through a temporary name, and byNewName sorts the pairs. The batch carries its
// journal's name, which markUndone takes to mark that journal.
LastBatch pairsOf(const JournalRecord &journal)
{
    LastBatch batch;
    // The journal of an undo counts as undone even when its state is Complete.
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
            batch.files.push_back({step.inode, step.born});
            break;
        case RenameOrder::Move::ToTemporary:
            // No pair is made until the file leaves its temporary name: a to t, b to a, t to b
            // gives the pairs b to a, then a to b.
            startedAt.insert(QByteArray(to), QFile::decodeName(from));
            break;
        case RenameOrder::Move::FromTemporary:
            batch.oldNames.append(startedAt.take(QByteArray(from)));
            batch.newNames.append(QFile::decodeName(to));
            // The inode comes from this step because version 1 journals give one for F records
            // only.
            batch.files.push_back({step.inode, step.born});
            break;
        }
    }
    return batch;
}

// The batch ran its files in the order the folder listed them; it is told in the order of the
// names it gave them, which they have now.
LastBatch byNewName(const LastBatch &batch)
{
    // Sorting indices keeps the three lists in step: new names c, a, b give the order 1, 2, 0.
    std::vector<qsizetype> order(size_t(batch.oldNames.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return batch.newNames.at(a) < batch.newNames.at(b);
    });
    LastBatch sorted;
    sorted.undone = batch.undone;
    sorted.identitiesKept = batch.identitiesKept;
    sorted.files.reserve(order.size());
    for (const qsizetype i : order) {
        sorted.oldNames.append(batch.oldNames.at(i));
        sorted.newNames.append(batch.newNames.at(i));
        sorted.files.push_back(batch.files[size_t(i)]);
    }
    return sorted;
}

} // namespace

std::optional<LastBatch> lastBatch(const OpenDirectory &directory)
{
    if (!directory.isOpen())
        return std::nullopt;
    // Journals refused here were named when the program started.
    const StateFolder folder;
    const QStringList names = folder.names(u".journal");
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const LockedJournal file(folder, names.at(i));
        if (!file.isLocked())
            continue;
        const std::optional<QByteArray> bytes = file.readAll();
        if (!bytes)
            continue;
        const JournalRecord journal = readJournal(*bytes);
        // An unfinished or unreadable journal does not end the search; an older one may still
        // answer.
        if (journal.state != JournalState::Complete && journal.state != JournalState::Undone)
            continue;
        if (!isJournalFolder(journal, directory))
            continue;
        LastBatch batch = byNewName(pairsOf(journal));
        batch.journal = names.at(i);
        return batch;
    }
    return std::nullopt;
}

bool markUndone(const QString &journal)
{
    const StateFolder folder;
    const LockedJournal file(folder, journal);
    // The state is read again under this lock, so a journal already marked undone gives false and
    // gets no second mark.
    return file.isLocked() && stateFromTail(file.readTail()) == JournalState::Complete &&
           file.appendSynced(journalUndoneMark);
}
