// SPDX-License-Identifier: MIT
#include "renameplan.h"

#include "nameindex.h"
#include "newnames.h"
#include "opendirectory.h"
#include "plainfilename.h"
#include "trace.h"

#include <QDebug>
#include <QFile>

#include <optional>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool cancelled(const WorkProgress *progress)
{
    return progress && progress->isCancelled();
}

PlanVerdict pairVerdict(PlanVerdict::Problem problem, const QString &oldName,
                        const QString &newName)
{
    PlanVerdict verdict{problem};
    verdict.oldName = oldName;
    verdict.newName = newName;
    return verdict;
}

// Renaming in a folder takes the right to change it: said before any name is shown.
Exclusion whyFolderRefuses(const QString &directory)
{
    const QByteArray path = QFile::encodeName(directory);
    struct statvfs volume;
    if (::statvfs(path.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return Exclusion::ReadOnlyVolume;
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return Exclusion::NotWritable;
    return Exclusion::None;
}

} // namespace

RenamePlan::RenamePlan(const FileSet &files, const QString &typedName, const WorkProgress *progress)
    : m_files(files), m_verdict(judge(typedName, progress))
{
}

PlanVerdict RenamePlan::judge(const QString &typedName, const WorkProgress *progress)
{
    using Problem = PlanVerdict::Problem;
    if (!m_files.outside().isEmpty())
        return {Problem::OutsideDirectory, m_files.outside()};
    if (const Exclusion why = whyFolderRefuses(m_files.directory()); why != Exclusion::None) {
        PlanVerdict verdict{Problem::FolderNotWritable, {}, why};
        verdict.directory = m_files.directory();
        return verdict;
    }
    if (oldNames().isEmpty()) {
        return {Problem::NothingToRename,
                {m_files.example().name()},
                whyLeftOut(m_files.directory(), m_files.example().name())};
    }
    if (typedName.isEmpty())
        return {Problem::EmptyName};
    qsizetype misfit = -1;
    std::optional<NameList> newNames =
        buildNewNames(m_files.example(), oldNames(), typedName, &misfit);
    if (!newNames)
        return pairVerdict(Problem::ProcedureDoesNotFit, oldNames().at(misfit).toString(), {});
    m_newNames = std::move(*newNames);
    if (cancelled(progress))
        return {Problem::Cancelled, {}};
    if (hasDuplicates(m_newNames)) {
        const QStringList duplicated = duplicatedNames(m_newNames);
        if (traceEnabled()) {
            qCDebug(moltavoTrace) << "trovati duplicati";
            for (qsizetype i = 0; i < m_newNames.size(); ++i)
                qCDebug(moltavoTrace) << m_newNames.at(i);
            qCDebug(moltavoTrace) << "";
        }
        return {Problem::DuplicateNames, duplicated};
    }
    if (cancelled(progress))
        return {Problem::Cancelled, {}};
    return judgeNewNames(progress);
}

// A new name must stay in the directory, and must not be the name of a file that stays there.
PlanVerdict RenamePlan::judgeNewNames(const WorkProgress *progress)
{
    // Often enough that a cancel is felt at once, seldom enough to cost nothing.
    constexpr qsizetype askCancelEvery = 4096;
    using Problem = PlanVerdict::Problem;
    for (qsizetype i = 0; i < m_newNames.size(); ++i) {
        if (!isPlainFileName(m_newNames.at(i)))
            return pairVerdict(Problem::NotPlainFileName, oldNames().at(i).toString(),
                               m_newNames.at(i).toString());
    }
    const OpenDirectory directory(m_files.directory());
    std::optional<NameIndex> batchNames;
    for (qsizetype i = 0; i < m_newNames.size(); ++i) {
        if (i % askCancelEvery == 0 && cancelled(progress))
            return {Problem::Cancelled, {}};
        const QStringView newName = m_newNames.at(i);
        if (newName == oldNames().at(i))
            continue;
        m_changesNames = true;
        if (!m_files.heldNames().contains(directory, newName))
            continue;
        // Held by a file of the batch, the name is free by its turn.
        if (!batchNames)
            batchNames.emplace(oldNames());
        if (batchNames->indexOf(newName) < 0)
            return pairVerdict(Problem::NameHeldOutside, oldNames().at(i).toString(),
                               newName.toString());
    }
    return {};
}
