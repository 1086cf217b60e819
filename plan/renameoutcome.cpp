// SPDX-License-Identifier: MIT
#include "renameoutcome.h"

#include "journaledbatch.h"

// Hands the plan's old and new names to renameUnderJournal, with the folder its file set holds,
// and returns that outcome unchanged. The caller must first have a ready plan or, for chosen rows,
// checks that allow renaming.
RenameOutcome carryOut(const RenamePlan &plan, const std::function<void(qsizetype)> &progress,
                       const WorkProgress *cancel)
{
    Q_ASSERT(plan.isReady());
    return renameUnderJournal(plan.files().heldDirectory(), JournalKind::Batch, plan.oldNames(),
                              plan.newNames(), progress, cancel);
}

RenameOutcome carryOut(const RenamePlan &plan, const RowChecks &checks,
                       const std::function<void(qsizetype)> &progress, const WorkProgress *cancel)
{
    Q_ASSERT(checks.canRename());
    // With every row checked the plan's own lists serve, and no filtered copies are built.
    if (checks.checkedCount() == checks.size())
        return renameUnderJournal(plan.files().heldDirectory(), JournalKind::Batch, plan.oldNames(),
                                  plan.newNames(), progress, cancel);
    return renameUnderJournal(plan.files().heldDirectory(), JournalKind::Batch,
                              checks.checkedOldNames(), checks.checkedNewNames(), progress, cancel);
}
