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

// Settles the step under way, whose extra names are all the batch's own: a name it was going
// to take was free, its hidden names are its own. Two names of one file: the later one goes.
// Of the files left, one holds the step's file and the others are empty reservations: the one
// with bytes is the file (any, when all are empty: they hold the same nothing). The file then
// goes back from a hidden name to its old one.
void settleStepUnderWay(const JournalRecord &journal, const JournalRecord::Step &step,
                        const OpenDirectory &directory, FolderLook &folder)
{
    const StepNames names(journal, step);
    const qsizetype count = names.count();
    std::vector<FolderLook::Entry> entries;
    for (qsizetype n = 0; n < count; ++n)
        entries.push_back(folder.look(names.at(n)));
    for (qsizetype a = 0; a < count; ++a) {
        for (qsizetype b = a + 1; b < count; ++b) {
            FolderLook::Entry &first = entries[size_t(a)], &second = entries[size_t(b)];
            if (first.listed && second.listed && first.inode == second.inode && second.links >= 2 &&
                folder.removeSecondName(names.at(b), names.at(a)))
                second = {};
        }
    }
    qsizetype file = -1;
    for (qsizetype n = 0; n < count; ++n) {
        const FolderLook::Entry &entry = entries[size_t(n)];
        if (!entry.listed)
            continue;
        if (!entry.emptyFile) {
            if (file >= 0 && !entries[size_t(file)].emptyFile)
                return; // two files with bytes: not the batch's doing, left alone
            file = n;
        } else if (file < 0) {
            file = n;
        }
    }
    for (qsizetype n = 0; n < count; ++n) {
        const FolderLook::Entry &entry = entries[size_t(n)];
        if (n != file && entry.listed && entry.emptyFile)
            folder.removeEmptyFile(names.at(n), entry.inode);
    }
    if (file >= names.firstAside)
        renameNoReplace(directory, QFile::decodeName(names.at(file)),
                        QFile::decodeName(names.at(0)));
    folder.refresh();
}

// Without a note of the step under way (a journal of the first version), only a hard link
// left by a step cut between link and unlink is known for sure: both names, one file.
void dropHalfMadeLink(const JournalRecord &journal, const JournalRecord::Step &step,
                      FolderLook &folder)
{
    const FolderLook::Entry from = folder.look(journal.name(step.from));
    const FolderLook::Entry to = folder.look(journal.name(step.to));
    if (from.listed && to.listed && from.inode == to.inode && to.links >= 2 &&
        folder.removeSecondName(journal.name(step.to), journal.name(step.from)))
        folder.refresh();
}

} // namespace

qsizetype settleCutBatch(const JournalRecord &journal, const OpenDirectory &directory,
                         FolderLook &folder)
{
    // The step under way is the last one noted; a file at a hidden name of a change of case
    // marks it too, where no weaker means made the steps noted.
    if (journal.stepUnderWay >= 0)
        settleStepUnderWay(journal, journal.steps[size_t(journal.stepUnderWay)], directory, folder);
    for (const QByteArray &prefix : hiddenPrefixes(journal)) {
        if (!folder.listsNameBeginningWith(prefix))
            continue;
        for (const JournalRecord::Step &step : journal.steps) {
            if (waitsAside(journal, step, folder))
                settleStepUnderWay(journal, step, directory, folder);
        }
    }
    const qsizetype made = madeSteps(journal, folder);
    if (made < qsizetype(journal.steps.size()) && journal.temporaryPrefix.isEmpty())
        dropHalfMadeLink(journal, journal.steps[size_t(made)], folder);
    return madeSteps(journal, folder);
}
