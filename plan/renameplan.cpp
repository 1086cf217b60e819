// SPDX-License-Identifier: MIT
#include "renameplan.h"

#include "nameindex.h"
#include "newnames.h"
#include "opendirectory.h"
#include "plainfilename.h"
#include "trace.h"
#include "volumereason.h"
#include "volumerules.h"

#include <QDebug>
#include <QHash>

#include <optional>

namespace {

bool cancelled(const WorkProgress *progress)
{
    return progress && progress->isCancelled();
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
    if (oldNames().isEmpty()) {
        return {Problem::NothingToRename,
                {m_files.example().name()},
                whyLeftOut(m_files.directory(), m_files.example().name())};
    }
    qsizetype misfit = -1;
    std::optional<NameList> newNames =
        buildNewNames(m_files.example(), oldNames(), typedName, &misfit);
    if (!newNames)
        return {Problem::ProcedureDoesNotFit, {oldNames().at(misfit).toString()}};
    m_newNames = std::move(*newNames);
    if (cancelled(progress))
        return {Problem::Cancelled, {}};
    if (hasDuplicates(m_newNames)) {
        const QStringList duplicated = duplicatedNames(m_newNames);
        if (traceEnabled()) {
            qDebug() << "trovati duplicati";
            for (qsizetype i = 0; i < m_newNames.size(); ++i)
                qDebug() << m_newNames.at(i);
            qDebug() << "";
        }
        return {Problem::DuplicateNames, duplicated};
    }
    if (cancelled(progress))
        return {Problem::Cancelled, {}};
    return judgeNewNames(progress);
}

// A name that the volume's own file system refuses is told now, with the real reason, rather
// than met halfway through the batch as "no such file" or "permission denied".
std::optional<PlanVerdict> RenamePlan::judgeForVolume(const OpenDirectory &directory) const
{
    using Problem = PlanVerdict::Problem;
    const VolumeKind volume = volumeKind(directory.descriptor());
    if (volume == VolumeKind::Other)
        return std::nullopt;
    QHash<QString, qsizetype> folded;
    for (qsizetype i = 0; i < m_newNames.size(); ++i) {
        const QString newName = m_newNames.at(i).toString();
        const VolumeRefusal refusal = volumeRefusal(volume, newName);
        if (refusal.rule != VolumeRefusal::Rule::None)
            return PlanVerdict{Problem::VolumeRefusesName,
                               {newName, oldNames().at(i).toString()},
                               Exclusion::None,
                               volumeReason(volume, refusal)};
        if (!ignoresCase(volume))
            continue;
        const QString key = newName.toCaseFolded();
        const auto twin = folded.constFind(key);
        if (twin != folded.constEnd())
            return PlanVerdict{Problem::VolumeRefusesName,
                               {newName, oldNames().at(i).toString()},
                               Exclusion::None,
                               caseTwinReason(volume, m_newNames.at(*twin).toString())};
        folded.insert(key, i);
    }
    return std::nullopt;
}

// A new name must stay in the directory, and must not be the name of a file that stays there.
PlanVerdict RenamePlan::judgeNewNames(const WorkProgress *progress) const
{
    // Often enough that a cancel is felt at once, seldom enough to cost nothing.
    constexpr qsizetype askCancelEvery = 4096;
    using Problem = PlanVerdict::Problem;
    for (qsizetype i = 0; i < m_newNames.size(); ++i) {
        if (!isPlainFileName(m_newNames.at(i)))
            return {Problem::NotPlainFileName,
                    {m_newNames.at(i).toString(), oldNames().at(i).toString()}};
    }
    const OpenDirectory &directory = m_files.heldDirectory();
    if (std::optional<PlanVerdict> refused = judgeForVolume(directory))
        return *refused;
    std::optional<NameIndex> batchNames;
    for (qsizetype i = 0; i < m_newNames.size(); ++i) {
        if (i % askCancelEvery == 0 && cancelled(progress))
            return {Problem::Cancelled, {}};
        const QStringView newName = m_newNames.at(i);
        if (newName == oldNames().at(i) || !m_files.heldNames().contains(directory, newName))
            continue;
        // Held by a file of the batch, the name is free by its turn.
        if (!batchNames)
            batchNames.emplace(oldNames());
        if (batchNames->indexOf(newName) < 0)
            return {Problem::NameHeldOutside, {newName.toString(), oldNames().at(i).toString()}};
    }
    return {};
}
