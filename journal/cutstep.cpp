// SPDX-License-Identifier: MIT
#include "cutstep.h"

#include "renamenoreplace.h"
#include "temporaryname.h"

#include <QFile>

#include <vector>

namespace {

using Move = RenameOrder::Move;

bool knowsIdentity(const JournalRecord &journal, const JournalRecord::Step &step)
{
    return journal.identitiesKept && step.inode != 0;
}

// Whether step i was made, given that every step before the last one made was made too. A step
// is made when its file is at its new name and no longer at its old one: by the file's inode
// where the volume keeps them, else by the names; a step out of a temporary name, whose swap
// looks the same by its names before and after, then by the notes said around it.
bool wasMade(const JournalRecord &journal, qsizetype i, const FolderLook &folder)
{
    const JournalRecord::Step &step = journal.steps[size_t(i)];
    const FolderLook::Entry to = folder.look(journal.name(step.to));
    if (!to.listed)
        return false;
    const FolderLook::Entry from = folder.look(journal.name(step.from));
    if (knowsIdentity(journal, step))
        return to.inode == step.inode && !(from.listed && from.inode == step.inode);
    if (from.listed)
        return false;
    return step.move != Move::FromTemporary || journal.begun.value(i, false);
}

qsizetype madeSteps(const JournalRecord &journal, const FolderLook &folder)
{
    qsizetype made = qsizetype(journal.steps.size());
    while (made > 0 && !wasMade(journal, made - 1, folder))
        --made;
    return made;
}

// The prefixes of hidden names: the batch's own, and those of processes that put it back.
QList<QByteArray> hiddenPrefixes(const JournalRecord &journal)
{
    QList<QByteArray> prefixes = journal.laterPrefixes;
    if (!journal.temporaryPrefix.isEmpty())
        prefixes.prepend(journal.temporaryPrefix);
    return prefixes;
}

// Every name the file of a step may have while the step is under way: its old name, its new
// one, and the hidden names of a change of case either way.
struct StepNames
{
    static constexpr qsizetype firstAside = 2;
    std::vector<QByteArray> names;

    StepNames(const JournalRecord &journal, const JournalRecord::Step &step)
    {
        names.push_back(journal.name(step.from));
        names.push_back(journal.name(step.to));
        for (const QByteArray &prefix : hiddenPrefixes(journal)) {
            names.push_back(caseChangeName(prefix, names[1]));
            names.push_back(caseChangeName(prefix, names[0]));
        }
    }
    qsizetype count() const { return qsizetype(names.size()); }
    const char *at(qsizetype n) const { return names[size_t(n)].constData(); }
};

bool waitsAside(const JournalRecord &journal, const JournalRecord::Step &step,
                const FolderLook &folder)
{
    const StepNames names(journal, step);
    for (qsizetype n = names.firstAside; n < names.count(); ++n) {
        if (folder.lists(names.at(n)))
            return true;
    }
    return false;
}

// Where the step's file is among its names: by its inode where known, else the one name that
// holds any bytes (a reservation holds none), else its own name first. -1 when it cannot tell.
qsizetype fileAmong(const JournalRecord &journal, const JournalRecord::Step &step,
                    const std::vector<FolderLook::Entry> &entries)
{
    const qsizetype count = qsizetype(entries.size());
    if (knowsIdentity(journal, step)) {
        for (qsizetype n = 0; n < count; ++n) {
            if (entries[size_t(n)].listed && entries[size_t(n)].inode == step.inode)
                return n;
        }
        return -1;
    }
    qsizetype withBytes = -1, first = -1;
    for (qsizetype n = 0; n < count; ++n) {
        const FolderLook::Entry &entry = entries[size_t(n)];
        if (!entry.listed)
            continue;
        if (first < 0)
            first = n;
        if (!entry.emptyFile) {
            if (withBytes >= 0)
                return -1;
            withBytes = n;
        }
    }
    return withBytes >= 0 ? withBytes : first;
}

void settleStep(const JournalRecord &journal, const JournalRecord::Step &step,
                const OpenDirectory &directory, FolderLook &folder)
{
    const StepNames names(journal, step);
    const qsizetype count = names.count();
    std::vector<FolderLook::Entry> entries;
    for (qsizetype n = 0; n < count; ++n)
        entries.push_back(folder.look(names.at(n)));
    // A hard link made and its old name not yet removed: the later name goes.
    for (qsizetype a = 0; journal.mayLink && a < count; ++a) {
        for (qsizetype b = a + 1; b < count; ++b) {
            FolderLook::Entry &first = entries[size_t(a)], &second = entries[size_t(b)];
            if (first.listed && second.listed && first.inode == second.inode && second.links >= 2 &&
                folder.removeSecondName(names.at(b), names.at(a)))
                second = {};
        }
    }
    const qsizetype file = fileAmong(journal, step, entries);
    for (qsizetype n = 0; n < count; ++n) {
        const FolderLook::Entry &entry = entries[size_t(n)];
        const bool ours = n >= names.firstAside || journal.mayReserve;
        if (n != file && entry.listed && entry.emptyFile && ours &&
            !(knowsIdentity(journal, step) && entry.inode == step.inode))
            folder.removeEmptyFile(names.at(n), entry.inode);
    }
    if (file >= names.firstAside)
        renameNoReplace(directory, QFile::decodeName(names.at(file)),
                        QFile::decodeName(names.at(0)));
    folder.refresh();
}

} // namespace

qsizetype settleCutBatch(const JournalRecord &journal, const OpenDirectory &directory,
                         FolderLook &folder)
{
    // A file waiting at a hidden name of a change of case marks the step that was under way.
    for (const QByteArray &prefix : hiddenPrefixes(journal)) {
        if (!folder.listsNameBeginningWith(prefix))
            continue;
        for (const JournalRecord::Step &step : journal.steps) {
            if (waitsAside(journal, step, folder))
                settleStep(journal, step, directory, folder);
        }
    }
    // Otherwise the step under way is the first not made, or the last made one being taken
    // back; settling either can show more made, so it goes on until the count holds.
    const qsizetype steps = qsizetype(journal.steps.size());
    qsizetype made = madeSteps(journal, folder);
    for (int round = 0; round < 3; ++round) {
        for (const qsizetype i : {made - 1, made}) {
            if (i >= 0 && i < steps)
                settleStep(journal, journal.steps[size_t(i)], directory, folder);
        }
        const qsizetype settled = madeSteps(journal, folder);
        if (settled == made)
            break;
        made = settled;
    }
    return made;
}
