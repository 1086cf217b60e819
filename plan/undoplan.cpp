// SPDX-License-Identifier: MIT
#include "undoplan.h"
#include "systemcalls.h"

#include "directoryentries.h"
#include "fileidentity.h"
#include "journaledbatch.h"
#include "lastbatch.h"
#include "nameindex.h"
#include "opendirectory.h"
#include "volumerules.h"

#include <QFile>
#include <QSet>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::optional<FileIdentity> fileAt(int directory, QStringView name)
{
    return fileIdentity(directory, QFile::encodeName(name.toString()).constData());
}

// The names the folder lists, exactly as written.
QSet<QByteArray> listedNames(int directory)
{
    QSet<QByteArray> names;
    const int listing = System::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return names;
    forEachEntry(listing,
                 [&names](const char *name, unsigned char, quint64) { names.insert(name); });
    System::close(listing);
    return names;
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
    if (batch->identitiesKept)
        m_files = std::move(batch->files);
    judge(open.descriptor());
}

void UndoPlan::judge(int directory)
{
    // Where the volume keeps identities, a name that holds another file than the batch's is
    // as good as gone; and if no file of the batch is left, the folder is not the batch's. A
    // file made again under the name, given the number of the one removed but born later, is
    // gone too, though its number says that the folder is the batch's.
    qsizetype gone = -1, known = 0, found = 0;
    for (qsizetype i = 0; i < m_oldNames.size(); ++i) {
        const FileIdentity expected =
            size_t(i) < m_files.size() ? m_files[size_t(i)] : FileIdentity{};
        const std::optional<FileIdentity> now = fileAt(directory, m_oldNames.at(i));
        if (expected.inode != 0) {
            ++known;
            if (now && now->inode == expected.inode)
                ++found;
        }
        if (gone < 0 && (!now || (expected.inode != 0 && !expected.matches(*now))))
            gone = i;
    }
    if (known > 0 && found == 0) {
        m_problem = Problem::NothingToUndo;
        return;
    }
    if (gone >= 0) {
        m_problem = Problem::NameGone;
        m_name = m_oldNames.at(gone).toString();
        return;
    }
    // A name that a file of the batch now has is given up before it is taken again; so is the
    // name a file had before a change of case only, which a volume that ignores case finds
    // as the file itself though the folder does not list it.
    const NameIndex current(m_oldNames);
    std::optional<QSet<QByteArray>> listed;
    auto isOwnCaseTwin = [&](qsizetype i) {
        if (m_oldNames.at(i).compare(m_newNames.at(i), Qt::CaseInsensitive) != 0)
            return false;
        if (!listed)
            listed = listedNames(directory);
        return !listed->contains(QFile::encodeName(m_newNames.at(i).toString()));
    };
    // A volume that ignores case finds a file of the batch under its name in any case.
    const VolumeKind volume = volumeKind(directory);
    NameList currentForms;
    std::optional<NameIndex> currentFolded;
    auto isCurrentInOtherCase = [&](qsizetype i) {
        if (!ignoresCase(volume))
            return false;
        if (!currentFolded) {
            currentForms = comparedForms(volume, m_oldNames);
            currentFolded.emplace(currentForms);
        }
        return currentFolded->indexOf(comparedForm(volume, m_newNames.at(i))) >= 0;
    };
    for (qsizetype i = 0; i < m_newNames.size(); ++i) {
        if (current.indexOf(m_newNames.at(i)) < 0 && fileAt(directory, m_newNames.at(i)) &&
            !isOwnCaseTwin(i) && !isCurrentInOtherCase(i)) {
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
