// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"
#include "opendirectory.h"
#include "renameorder.h"
#include "workprogress.h"

#include <QDebug>
#include <QStringList>

#include <functional>

struct BatchRenameResult
{
    qsizetype renamed = 0;      // steps done, in the order the batch took
    qsizetype failedEntry = -1; // the entry whose step stopped the batch; -1 when none did
    QString error;
    int errorNumber = 0; // the system's reason, when it gave one

    bool succeeded() const { return failedEntry < 0; }
};

bool operator==(const BatchRenameResult &a, const BatchRenameResult &b);
QDebug operator<<(QDebug debug, const BatchRenameResult &result);

// The names a step takes a file from and to, temporary names included.
struct StepNames
{
    QString from;
    QString to;
};
StepNames stepNames(const RenameOrder::Step &step, const NameList &oldNames,
                    const NameList &newNames);

// Gives `visit(step, from, to)` each step from `begin` to `end` with its names, asked of
// memory ahead, since the steps go in an order of their own. Most steps get the lists' own
// names, not a copy.
template <typename Visit>
void forEachStepNames(const RenameOrder &order, qsizetype begin, qsizetype end,
                      const NameList &oldNames, const NameList &newNames, Visit visit)
{
    for (qsizetype i = begin; i < end; ++i) {
        order.askForNamesAhead(i, end, NameList::placeAhead, NameList::textAhead);
        const RenameOrder::Step &step = order.at(i);
        if (step.move == RenameOrder::Move::Direct) {
            visit(step, oldNames.at(step.entry), newNames.at(step.entry));
            continue;
        }
        const StepNames names = stepNames(step, oldNames, newNames);
        visit(step, QStringView(names.from), QStringView(names.to));
    }
}

// Told of each step before it is made or taken back, and of a step out of a temporary name once
// it is known not made (it failed, or was taken back): a journal writes down what a later start
// cannot see in the folder. A refusal stops the step.
class StepWitness
{
public:
    virtual ~StepWitness() = default;
    virtual bool stepBegins(qsizetype step, RenameOrder::Move move, bool takenBack) = 0;
    virtual void fromTemporaryNotMade(qsizetype step) = 0;
};

// Renames entry i from oldNames[i] to newNames[i], each when its new name is free: a chain from
// its free end, a cycle through a hidden temporary name. An entry that keeps its name is done
// at once. Stops at the first failure; a new name that is not a plain file name stops the batch
// before any file is touched. `progress`, if given, hears the number of steps done so far.
BatchRenameResult renameInOrder(const OpenDirectory &directory, const NameList &oldNames,
                                const NameList &newNames,
                                const std::function<void(qsizetype)> &progress = {});
// The same, in an order already made for these names (a journal records it first). Once
// `cancel` is cancelled, the next step fails with ECANCELED.
BatchRenameResult renameInOrder(const OpenDirectory &directory, const RenameOrder &order,
                                const NameList &oldNames, const NameList &newNames,
                                const std::function<void(qsizetype)> &progress = {},
                                StepWitness *witness = nullptr,
                                const WorkProgress *cancel = nullptr);
BatchRenameResult renameInOrder(const OpenDirectory &directory, const QStringList &oldNames,
                                const QStringList &newNames,
                                const std::function<void(qsizetype)> &progress = {});

// Takes back the first `renamed` steps of the same batch, last first, so that chains and
// cycles come back whole. Returns the names of the files that could not get their old names
// back, as they are now called.
QStringList undoRenames(const OpenDirectory &directory, const NameList &oldNames,
                        const NameList &newNames, qsizetype renamed);
QStringList undoRenames(const OpenDirectory &directory, const RenameOrder &order,
                        const NameList &oldNames, const NameList &newNames, qsizetype renamed,
                        StepWitness *witness = nullptr);
QStringList undoRenames(const OpenDirectory &directory, const QStringList &oldNames,
                        const QStringList &newNames, qsizetype renamed);
