// SPDX-License-Identifier: MIT
#include "batchrename.h"

#include "encodedsteps.h"
#include "plainfilename.h"
#include "renamenoreplace.h"
#include "renameorder.h"
#include "temporaryname.h"

#include <cerrno>
#include <cstring>

// Carries out a batch of renames inside one open directory and can take a stopped or finished
// batch back. The list overloads first build a RenameOrder from the names and the kind of volume,
// then hand over to the overloads that walk that order step by step. A result counts steps, not
// entries, and that count is what undoRenames needs to know how far back to go. Undoing therefore
// has to see the same names and the same order as the renaming did.
bool operator==(const BatchRenameResult &a, const BatchRenameResult &b)
{
    // The errorNumber is left out: two results that differ only there compare equal.
    return a.renamed == b.renamed && a.failedEntry == b.failedEntry && a.error == b.error;
}

QDebug operator<<(QDebug debug, const BatchRenameResult &result)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "BatchRenameResult(renamed " << result.renamed << ", failed entry "
                    << result.failedEntry << ", " << result.error << ')';
    return debug;
}

StepNames stepNames(const RenameOrder::Step &step, const NameList &oldNames,
                    const NameList &newNames)
{
    // For a swap of a and b that goes through a temporary name, the steps read a to temporary, b
    // to a, temporary to b. The temporary name is made from the entry's index alone, so both of
    // its steps arrive at the same one.
    switch (step.move) {
    case RenameOrder::Move::ToTemporary:
        return {oldNames.at(step.entry).toString(), temporaryName(step.entry)};
    case RenameOrder::Move::FromTemporary:
        return {temporaryName(step.entry), newNames.at(step.entry).toString()};
    case RenameOrder::Move::Direct:
        break;
    }
    return {oldNames.at(step.entry).toString(), newNames.at(step.entry).toString()};
}

namespace {

bool renameStep(const OpenDirectory &directory, const EncodedSteps::Names &names,
                BatchRenameResult &result)
{
    if (names.isRefused()) {
        result.error = QStringLiteral("not a plain file name");
        // Zero because no system call was made, so there is no reason from the system to report.
        result.errorNumber = 0;
        return false;
    }
    return renameEncodedNoReplace(directory, names.from, names.to, &result.error,
                                  &result.errorNumber);
}

} // namespace

BatchRenameResult renameInOrder(const OpenDirectory &directory, const NameList &oldNames,
                                const NameList &newNames,
                                const std::function<void(qsizetype)> &progress)
{
    Q_ASSERT(oldNames.size() == newNames.size());
    BatchRenameResult result;
    // Every new name is checked before the order is made, so a bad name in the last entry still
    // leaves renamed at 0 and the folder as it was.
    for (qsizetype i = 0; i < newNames.size(); ++i) {
        if (!isPlainFileName(newNames.at(i))) {
            result.failedEntry = i;
            result.errorNumber = EINVAL;
            result.error = QStringLiteral("\"%1\" is not a plain file name").arg(newNames.at(i));
            return result;
        }
    }
    return renameInOrder(directory,
                         RenameOrder(oldNames, newNames, volumeKind(directory.descriptor())),
                         oldNames, newNames, progress);
}

BatchRenameResult renameInOrder(const OpenDirectory &directory, const RenameOrder &order,
                                const NameList &oldNames, const NameList &newNames,
                                const std::function<void(qsizetype)> &progress,
                                StepWitness *witness, const WorkProgress *cancel)
{
    BatchRenameResult result;
    const EncodedSteps encoded(order, oldNames, newNames);
    EncodedSteps::Walk walk(encoded);
    for (qsizetype i = 0; i < order.size(); ++i) {
        const RenameOrder::Step &step = order.at(i);
        // The walk has no index of its own to pass, so it must advance exactly once per step to
        // stay level with i.
        const EncodedSteps::Names names = walk.next();
        // Cancelling is looked at only between steps; those already made stay made, and the caller
        // decides whether to undo them.
        if (cancel && cancel->isCancelled()) {
            result.failedEntry = step.entry;
            result.errorNumber = ECANCELED;
            result.error = QString::fromLocal8Bit(std::strerror(ECANCELED));
            return result;
        }
        const bool fromTemporary = step.move == RenameOrder::Move::FromTemporary;
        // The witness hears of the step before the file moves, so a refusal leaves this step
        // unmade and renamed still counts only the earlier ones.
        if (witness && !witness->stepBegins(i, step.move, false)) {
            result.failedEntry = step.entry;
            result.errorNumber = EIO;
            result.error = QStringLiteral("the journal cannot be written");
            return result;
        }
        if (!renameStep(directory, names, result)) {
            // The witness was already told that this step begins, so it has to learn that the file
            // still bears its temporary name.
            if (fromTemporary && witness)
                witness->fromTemporaryNotMade(i);
            result.failedEntry = step.entry;
            return result;
        }
        // If the step at index 2 fails, renamed stays 2, and undoing takes back steps 1 and 0.
        result.renamed = i + 1;
        if (progress)
            progress(result.renamed);
    }
    return result;
}

BatchRenameResult renameInOrder(const OpenDirectory &directory, const QStringList &oldNames,
                                const QStringList &newNames,
                                const std::function<void(qsizetype)> &progress)
{
    return renameInOrder(directory, NameList::fromStringList(oldNames),
                         NameList::fromStringList(newNames), progress);
}

QStringList undoRenames(const OpenDirectory &directory, const NameList &oldNames,
                        const NameList &newNames, qsizetype renamed)
{
    // With nothing to take back, the order is not built and the volume is not asked.
    if (renamed == 0)
        return {};
    return undoRenames(directory,
                       RenameOrder(oldNames, newNames, volumeKind(directory.descriptor())),
                       oldNames, newNames, renamed);
}

QStringList undoRenames(const OpenDirectory &directory, const RenameOrder &order,
                        const NameList &oldNames, const NameList &newNames, qsizetype renamed,
                        StepWitness *witness)
{
    QStringList kept;
    for (qsizetype i = renamed - 1; i >= 0; --i) {
        const StepNames names = stepNames(order.at(i), oldNames, newNames);
        // The names go in swapped, to before from. When the witness refuses, the rename is not
        // tried; either way the loop goes on with the earlier steps. Prepending while walking
        // backwards leaves the kept names in step order.
        if ((witness && !witness->stepBegins(i, order.at(i).move, true)) ||
            !renameNoReplace(directory, names.to, names.from))
            kept.prepend(names.to);
        else if (witness && order.at(i).move == RenameOrder::Move::FromTemporary)
            witness->fromTemporaryNotMade(i);
    }
    return kept;
}

QStringList undoRenames(const OpenDirectory &directory, const QStringList &oldNames,
                        const QStringList &newNames, qsizetype renamed)
{
    return undoRenames(directory, NameList::fromStringList(oldNames),
                       NameList::fromStringList(newNames), renamed);
}
