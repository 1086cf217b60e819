// SPDX-License-Identifier: MIT
#include "renameoutcome.h"

#include "batchrename.h"
#include "opendirectory.h"
#include "systemreason.h"

RenameOutcome carryOut(const RenamePlan &plan, const std::function<void(qsizetype)> &progress)
{
    Q_ASSERT(plan.isReady());
    const OpenDirectory directory(plan.files().directory());
    const BatchRenameResult result =
        renameInOrder(directory, plan.oldNames(), plan.newNames(), progress);
    RenameOutcome outcome;
    if (result.succeeded())
        return outcome;
    outcome.succeeded = false;
    outcome.oldName = plan.oldNames().at(result.failedEntry).toString();
    outcome.newName = plan.newNames().at(result.failedEntry).toString();
    outcome.reason = systemReason(result.errorNumber, result.error);
    outcome.kept = undoRenames(directory, plan.oldNames(), plan.newNames(), result.renamed);
    return outcome;
}
