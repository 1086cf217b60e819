// SPDX-License-Identifier: MIT
#include "journalwriter.h"

#include "batchrename.h"
#include "journalfiles.h"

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
    if (!m_folder.isTrusted()) {
        errno = m_folder.errorNumber();
        if (m_folder.refusal() == JournalRefusal::None ||
            m_folder.refusal() == JournalRefusal::StateFolderUnreadable)
            m_error = systemError(m_folder.path());
        return;
    }
    struct stat identity;
    if (!directory.isOpen() || ::fstat(directory.descriptor(), &identity) != 0) {
        m_error = systemError(directory.path());
        return;
    }
    removeAbandonedDrafts(m_folder);
    m_name = newJournalName();
    // Written aside and put in place once whole, so that no one reads it half written.
    const QByteArray draftName = QFile::encodeName(m_name + QStringLiteral(".new"));
    const int state = m_folder.descriptor();
    const int descriptor = ::openat(state, draftName.constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        m_error = systemError(m_folder.filePath(QFile::decodeName(draftName)));
        return;
    }
    const QByteArray bytes = journalBytes(kind, directory, order, oldNames, newNames, identity);
    // The room for the marks is taken now: a volume that fills up during the batch can still
    // take the mark that says it is complete.
    ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, off_t(bytes.size()),
                off_t(journalCompleteMark.size() + journalUndoneMark.size()));
    if (::flock(descriptor, LOCK_EX) != 0 || !writeSynced(descriptor, bytes) ||
        ::renameat(state, draftName.constData(), state, QFile::encodeName(m_name).constData()) !=
            0 ||
        !syncDirectory(state)) {
        m_error = systemError(m_folder.filePath(QFile::decodeName(draftName)));
        ::close(descriptor);
        ::unlinkat(state, draftName.constData(), 0);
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
    if (!syncDirectory(directory.descriptor())) {
        m_error = systemError(directory.path());
        return false;
    }
    if (!writeSynced(m_descriptor, journalCompleteMark)) {
        m_error = systemError(m_folder.filePath(m_name));
        return false;
    }
    ::close(m_descriptor);
    m_descriptor = -1;
    pruneFinishedJournals(m_folder, keptJournals);
    return true;
}

void JournalWriter::remove()
{
    ::unlinkat(m_folder.descriptor(), QFile::encodeName(m_name).constData(), 0);
    syncDirectory(m_folder.descriptor());
    ::close(m_descriptor);
    m_descriptor = -1;
}

QString JournalWriter::systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}
