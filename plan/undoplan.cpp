// SPDX-License-Identifier: MIT
#include "undoplan.h"
#include "systemcalls.h"

#include "directoryentries.h"
#include "journaledbatch.h"
#include "lastbatch.h"
#include "nameindex.h"
#include "opendirectory.h"

#include <QFile>
#include <QSet>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool exists(int directory, QStringView name, quint64 *inode = nullptr)
{
    struct stat status;
    if (System::fstatat(directory, QFile::encodeName(name.toString()).constData(), &status,
                        AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (inode)
        *inode = status.st_ino;
    return true;
}

// The names the folder lists, exactly as written.
QSet<QByteArray> listedNames(int directory)
{
    QSet<QByteArray> names;
    const int listing = System::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return names;
    forEachEntry(listing, [&names](const char *name, unsigned char) { names.insert(name); });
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
        m_inodes = std::move(batch->inodes);
    judge(open.descriptor());
}

void UndoPlan::judge(int directory)
{
    // Where the volume keeps identities, a name that holds another file than the batch's is
    // as good as gone; and if no file of the batch is left, the folder is not the batch's.
    qsizetype gone = -1, known = 0, found = 0;
    for (qsizetype i = 0; i < m_oldNames.size(); ++i) {
        quint64 inode = 0;
        const quint64 expected = size_t(i) < m_inodes.size() ? m_inodes[size_t(i)] : 0;
        const bool present = exists(directory, m_oldNames.at(i), &inode);
        if (expected != 0) {
            ++known;
            if (present && inode == expected)
                ++found;
        }
        if (gone < 0 && (!present || (expected != 0 && inode != expected)))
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
    for (qsizetype i = 0; i < m_newNames.size(); ++i) {
        if (current.indexOf(m_newNames.at(i)) < 0 && exists(directory, m_newNames.at(i)) &&
            !isOwnCaseTwin(i)) {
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
