// SPDX-License-Identifier: MIT
#include "renameplan.h"
#include "systemcalls.h"

#include "nameindex.h"
#include "newnames.h"
#include "opendirectory.h"
#include "plainfilename.h"
#include "trace.h"
#include "volumereason.h"
#include "volumerules.h"
#include "writablefiles.h"

#include <QDebug>
#include <QFile>
#include <QHash>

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
    if (System::statvfs(path.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return Exclusion::ReadOnlyVolume;
    if (System::access(path.constData(), W_OK | X_OK) != 0)
        return Exclusion::NotWritable;
    return Exclusion::None;
}

// In a shared (sticky) folder only a file's owner may rename it: a hand-picked file of another
// user's would stop the batch halfway, so it is told before anything is touched.
std::optional<QString> pickedOfAnotherUser(const FileSet &files)
{
    const int directory = files.heldDirectory().descriptor();
    if (!files.heldDirectory().isOpen() || !mayRenameOnlyOwnFiles(directory))
        return std::nullopt;
    for (qsizetype i = 0; i < files.names().size(); ++i) {
        const QString name = files.names().at(i).toString();
        if (belongsToAnotherUser(directory, QFile::encodeName(name).constData()))
            return name;
    }
    return std::nullopt;
}

PlanVerdict volumeVerdict(const QString &oldName, const QString &newName, const QString &reason)
{
    PlanVerdict verdict = pairVerdict(PlanVerdict::Problem::VolumeRefusesName, oldName, newName);
    verdict.reason = reason;
    return verdict;
}

} // namespace

RenamePlan::RenamePlan(const FileSet &files, const QString &typedName, const WorkProgress *progress)
    : RenamePlan(files, QList<RenameExample>{{files.example(), typedName}}, progress)
{
}

RenamePlan::RenamePlan(const FileSet &files, const QList<RenameExample> &examples,
                       const WorkProgress *progress)
    : m_files(files), m_used(&files), m_verdict(judge(examples, progress))
{
}

const NameList &RenamePlan::oldNames() const
{
    return m_learned.listed ? m_learned.oldNames() : m_files.names();
}

const NameList *RenamePlan::namesOf(const NameShape &shape, const WorkProgress *progress)
{
    if (m_files.isHandPicked() || shape.kind() == NameShape::Kind::Example)
        return &m_files.names();
    m_wider.push_back(m_files.withShape(shape, progress));
    return cancelled(progress) ? nullptr : &m_wider.back().names();
}

PlanVerdict RenamePlan::judge(const QList<RenameExample> &examples, const WorkProgress *progress)
{
    using Problem = PlanVerdict::Problem;
    if (!m_files.outside().isEmpty())
        return {Problem::OutsideDirectory, m_files.outside()};
    if (const Exclusion why = whyFolderRefuses(m_files.directory()); why != Exclusion::None) {
        PlanVerdict verdict{Problem::FolderNotWritable, {}, why};
        verdict.directory = m_files.directory();
        return verdict;
    }
    if (m_files.isHandPicked()) {
        if (const std::optional<QString> name = pickedOfAnotherUser(m_files))
            return pairVerdict(Problem::PickedNotOwned, *name, {});
    }
    if (m_files.names().isEmpty()) {
        return {Problem::NothingToRename,
                {m_files.example().name()},
                whyLeftOut(m_files.directory(), m_files.example().name())};
    }
    if (examples.isEmpty() || examples.first().typed.isEmpty())
        return {Problem::EmptyName};
    m_learned = learnRenaming(
        examples, [this, progress](const NameShape &shape) { return namesOf(shape, progress); });
    // The listings of the readings not chosen are of no more use, however many files they hold.
    m_wider.remove_if([this](const FileSet &wider) { return m_learned.listed != &wider.names(); });
    if (!m_wider.empty())
        m_used = &m_wider.front();
    using Learned = LearnedRenaming::Problem;
    switch (m_learned.problem) {
    case Learned::Cancelled:
        return {Problem::Cancelled, {}};
    case Learned::ExampleDoesNotFit: {
        const RenameExample &misfit = examples.at(m_learned.example);
        return pairVerdict(Problem::ExampleDoesNotFit, misfit.old.name(), misfit.typed);
    }
    case Learned::ProcedureDoesNotFit:
        if (m_files.isHandPicked())
            nameAroundMisfits();
        return pairVerdict(Problem::ProcedureDoesNotFit, oldNames().at(m_learned.misfit).toString(),
                           {});
    case Learned::DuplicateNames: {
        const QStringList duplicated = duplicatedNames(m_learned.newNames);
        if (traceEnabled()) {
            qCDebug(moltavoTrace) << "trovati duplicati";
            for (qsizetype i = 0; i < m_learned.newNames.size(); ++i)
                qCDebug(moltavoTrace) << m_learned.newNames.at(i);
            qCDebug(moltavoTrace) << "";
        }
        return {Problem::DuplicateNames, duplicated};
    }
    case Learned::None:
        break;
    }
    if (cancelled(progress))
        return {Problem::Cancelled, {}};
    return judgeNewNames(progress);
}

// Hand-picked files that the reading does not fit get no new name, and the others theirs, so
// that the window can show both and let the misfits be left out.
void RenamePlan::nameAroundMisfits()
{
    const NameList &names = oldNames();
    TokenList tokens;
    QString newName;
    for (qsizetype i = m_learned.newNames.size(); i < names.size(); ++i) {
        if (!applyReading(m_learned.reading, names.at(i), i, tokens, newName, false))
            newName.clear();
        m_learned.newNames.append(newName);
    }
}

// A name that the volume's own file system refuses is told now, with the real reason, rather
// than met halfway through the batch as "no such file" or "permission denied".
std::optional<PlanVerdict> RenamePlan::judgeForVolume(VolumeKind volume) const
{
    if (volume == VolumeKind::Other)
        return std::nullopt;
    QHash<QString, qsizetype> folded;
    for (qsizetype i = 0; i < newNames().size(); ++i) {
        const QString newName = newNames().at(i).toString();
        const VolumeRefusal refusal = volumeRefusal(volume, newName);
        if (refusal.rule != VolumeRefusal::Rule::None)
            return volumeVerdict(oldNames().at(i).toString(), newName,
                                 volumeReason(volume, refusal));
        if (!ignoresCase(volume))
            continue;
        const QString key = comparedForm(volume, newName);
        const auto twin = folded.constFind(key);
        if (twin != folded.constEnd())
            return volumeVerdict(oldNames().at(i).toString(), newName,
                                 caseTwinReason(volume, newNames().at(*twin).toString()));
        folded.insert(key, i);
    }
    return std::nullopt;
}

// A new name must stay in the directory, and must not be the name of a file that stays there.
PlanVerdict RenamePlan::judgeNewNames(const WorkProgress *progress)
{
    // Often enough that a cancel is felt at once, seldom enough to cost nothing.
    constexpr qsizetype askCancelEvery = 4096;
    using Problem = PlanVerdict::Problem;
    for (qsizetype i = 0; i < newNames().size(); ++i) {
        if (!isPlainFileName(newNames().at(i)))
            return pairVerdict(Problem::NotPlainFileName, oldNames().at(i).toString(),
                               newNames().at(i).toString());
    }
    const OpenDirectory &directory = files().heldDirectory();
    const VolumeKind volume = volumeKind(directory.descriptor());
    if (std::optional<PlanVerdict> refused = judgeForVolume(volume))
        return *refused;
    NameList foldedOldNames;
    std::optional<NameIndex> batchNames;
    for (qsizetype i = 0; i < newNames().size(); ++i) {
        if (i % askCancelEvery == 0 && cancelled(progress))
            return {Problem::Cancelled, {}};
        const QStringView newName = newNames().at(i);
        if (newName == oldNames().at(i))
            continue;
        m_changesNames = true;
        if (!files().heldNames().contains(directory, newName))
            continue;
        // Held by a file of the batch, the name is free by its turn; where case is ignored,
        // even when the file's name differs from it in case only.
        if (!batchNames) {
            if (ignoresCase(volume))
                foldedOldNames = comparedForms(volume, oldNames());
            batchNames.emplace(ignoresCase(volume) ? foldedOldNames : oldNames());
        }
        if (batchNames->indexOf(comparedForm(volume, newName)) < 0)
            return pairVerdict(Problem::NameHeldOutside, oldNames().at(i).toString(),
                               newName.toString());
    }
    return {};
}
