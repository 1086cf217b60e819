// SPDX-License-Identifier: MIT
#include "renameoutcome.h"

#include "journaledbatch.h"

RenameOutcome carryOut(const RenamePlan &plan, const std::function<void(qsizetype)> &progress,
                       const WorkProgress *cancel)
{
    Q_ASSERT(plan.isReady());
    return renameUnderJournal(plan.files().heldDirectory(), JournalKind::Batch, plan.oldNames(),
                              plan.newNames(), progress, cancel);
}
