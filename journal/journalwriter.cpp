// SPDX-License-Identifier: MIT
#include "journalwriter.h"

#include "batchrename.h"
#include "journalfiles.h"
#include "statedirectory.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names sort in the order the batches began.
QString newJournalName()
{
    return QStringLiteral("%1-%2.journal")
        .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// The inode of a file of the directory, 0 when it cannot be read.
quint64 inodeOf(const OpenDirectory &directory, QStringView name)
{
    struct stat status;
    if (::fstatat(directory.descriptor(), QFile::encodeName(name.toString()).constData(), &status,
                  AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return status.st_ino;
}

QByteArray journalBytes(JournalKind kind, const OpenDirectory &directory, const RenameOrder &order,
                        const NameList &oldNames, const NameList &newNames,
                        const struct stat &identity)
{
    QByteArray bytes = journalHead(kind, identity.st_dev, identity.st_ino,
                                   QFile::encodeName(directory.path()), order.size());
    bytes.reserve(bytes.size() + order.size() * 48);
    for (qsizetype i = 0; i < order.size(); ++i) {
        const RenameOrder::Step &step = order.at(i);
        if (step.move == RenameOrder::Move::Direct) {
            appendJournalStep(bytes, step.move, oldNames.at(step.entry), newNames.at(step.entry));
            continue;
        }
        // A swap looks the same by its names before and after: the file that comes out of
        // the temporary name tells the two apart.
        const StepNames names = stepNames(step, oldNames, newNames);
        const quint64 inode = step.move == RenameOrder::Move::FromTemporary
                                  ? inodeOf(directory, oldNames.at(step.entry))
                                  : 0;
        appendJournalStep(bytes, step.move, names.from, names.to, inode);
    }
    appendJournalChecksum(bytes);
    return bytes;
}

} // namespace

JournalWriter::JournalWriter(JournalKind kind, const OpenDirectory &directory,
                             const RenameOrder &order, const NameList &oldNames,
                             const NameList &newNames)
{
    m_stateDirectory = madeStateDirectory(&m_error);
    if (m_stateDirectory.isEmpty())
        return;
    struct stat identity;
    if (!directory.isOpen() || ::fstat(directory.descriptor(), &identity) != 0) {
        m_error = systemError(directory.path());
        return;
    }
    removeAbandonedDrafts(m_stateDirectory);
    m_path = m_stateDirectory + u'/' + newJournalName();
    // Written aside and put in place once whole, so that no one reads it half written.
    const QString draft = m_path + QStringLiteral(".new");
    const QByteArray draftName = QFile::encodeName(draft);
    const int descriptor =
        ::open(draftName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        m_error = systemError(draft);
        return;
    }
    if (::flock(descriptor, LOCK_EX) != 0 ||
        !writeSynced(descriptor,
                     journalBytes(kind, directory, order, oldNames, newNames, identity)) ||
        ::rename(draftName.constData(), QFile::encodeName(m_path).constData()) != 0 ||
        !syncDirectory(m_stateDirectory)) {
        m_error = systemError(draft);
        ::close(descriptor);
        ::unlink(draftName.constData());
        return;
    }
    m_descriptor = descriptor;
}

JournalWriter::~JournalWriter()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool JournalWriter::markComplete(const OpenDirectory &directory)
{
    if (!syncDirectory(directory.descriptor()) || !writeSynced(m_descriptor, journalCompleteMark)) {
        m_error = systemError(m_path);
        return false;
    }
    ::close(m_descriptor);
    m_descriptor = -1;
    pruneFinishedJournals(m_stateDirectory, keptJournals);
    return true;
}

void JournalWriter::remove()
{
    ::unlink(QFile::encodeName(m_path).constData());
    syncDirectory(m_stateDirectory);
    ::close(m_descriptor);
    m_descriptor = -1;
}

QString JournalWriter::systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}
