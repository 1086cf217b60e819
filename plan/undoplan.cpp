// SPDX-License-Identifier: MIT
#include "undoplan.h"

#include "journaledbatch.h"
#include "lastbatch.h"
#include "nameindex.h"
#include "opendirectory.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool exists(int directory, QStringView name)
{
    struct stat status;
    return ::fstatat(directory, QFile::encodeName(name.toString()).constData(), &status,
                     AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

UndoPlan::UndoPlan(const QString &directory)
    : m_directory(directory), m_held(std::make_shared<const OpenDirectory>(directory))
{
    const OpenDirectory &open = *m_held;
    std::optional<LastBatch> batch = lastBatch(open);
    if (!batch || batch->undone) {
        m_problem = Problem::NothingToUndo;
        return;
    }
    m_journal = batch->journal;
    m_oldNames = std::move(batch->newNames);
    m_newNames = std::move(batch->oldNames);
    judge(open.descriptor());
}

void UndoPlan::judge(int directory)
{
    for (qsizetype i = 0; i < m_oldNames.size(); ++i) {
        if (!exists(directory, m_oldNames.at(i))) {
            m_problem = Problem::NameGone;
            m_name = m_oldNames.at(i).toString();
            return;
        }
    }
    // A name that a file of the batch now has is given up before it is taken again.
    const NameIndex current(m_oldNames);
    for (qsizetype i = 0; i < m_newNames.size(); ++i) {
        if (current.indexOf(m_newNames.at(i)) < 0 && exists(directory, m_newNames.at(i))) {
            m_problem = Problem::NameTaken;
            m_name = m_newNames.at(i).toString();
            return;
        }
    }
}

RenameOutcome carryOut(const UndoPlan &plan, const std::function<void(qsizetype)> &progress)
{
    Q_ASSERT(plan.isReady());
    RenameOutcome outcome = renameUnderJournal(*plan.m_held, JournalKind::Undo, plan.oldNames(),
                                               plan.newNames(), progress);
    if (outcome.succeeded)
        markUndone(plan.m_journal);
    return outcome;
}
