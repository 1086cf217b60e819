// SPDX-License-Identifier: MIT
#include "journalwriter.h"

#include "journalfiles.h"
#include "statedirectory.h"
#include "temporaryname.h"
#include "volumeidentity.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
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

// Each file's inode, in entry order.
std::vector<quint64> inodesOf(const OpenDirectory &directory, const NameList &names)
{
    std::vector<quint64> inodes(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        inodes[size_t(i)] = inodeOf(directory, names.at(i));
    return inodes;
}

// Inode numbers tell the files apart only if each file has one of its own: two names of one
// file, or a number not read, and the batch is followed by its names and notes instead.
bool tellApart(std::vector<quint64> inodes)
{
    std::sort(inodes.begin(), inodes.end());
    return (inodes.empty() || inodes.front() != 0) &&
           std::adjacent_find(inodes.begin(), inodes.end()) == inodes.end();
}

QByteArray stepRecords(const RenameOrder &order, const NameList &oldNames, const NameList &newNames,
                       const std::vector<quint64> &inodes)
{
    QByteArray bytes;
    bytes.reserve(order.size() * 56);
    for (qsizetype i = 0; i < order.size(); ++i) {
        const RenameOrder::Step &step = order.at(i);
        const quint64 inode = inodes[step.entry];
        if (step.move == RenameOrder::Move::Direct) {
            // Most steps: no copy of the names.
            appendJournalStep(bytes, step.move, oldNames.at(step.entry), newNames.at(step.entry),
                              inode);
            continue;
        }
        const StepNames names = stepNames(step, oldNames, newNames);
        appendJournalStep(bytes, step.move, names.from, names.to, inode);
    }
    return bytes;
}

} // namespace

JournalWriter::JournalWriter(JournalKind kind, OpenDirectory &directory, const RenameOrder &order,
                             const NameList &oldNames, const NameList &newNames)
    : m_notes({}, true)
{
    if (!directory.isOpen()) {
        m_error = systemError(directory.path());
        return;
    }
    const std::vector<quint64> inodes = inodesOf(directory, oldNames);
    m_identitiesKept = keepsFileIdentities(directory.descriptor()) && tellApart(inodes);
    write(kind, directory, order.size(), stepRecords(order, oldNames, newNames, inodes));
}

void JournalWriter::write(JournalKind kind, OpenDirectory &directory, qsizetype steps,
                          const QByteArray &records)
{
    m_stateDirectory = madeStateDirectory(&m_error);
    if (m_stateDirectory.isEmpty())
        return;
    struct stat identity;
    if (!directory.isOpen() || ::fstat(directory.descriptor(), &identity) != 0) {
        m_error = systemError(directory.path());
        return;
    }
    JournalHead head;
    head.kind = kind;
    head.device = identity.st_dev;
    head.inode = identity.st_ino;
    head.born = birthTimeOf(directory.descriptor());
    head.volume = volumeIdentity(directory.descriptor());
    head.identitiesKept = m_identitiesKept;
    head.temporaryPrefix = QFile::encodeName(temporaryPrefix());
    head.directory = QFile::encodeName(directory.path());
    QByteArray bytes = journalHead(head, steps);
    bytes += records;
    appendJournalChecksum(bytes);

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
    if (::flock(descriptor, LOCK_EX) != 0 || !writeSynced(descriptor, bytes) ||
        ::rename(draftName.constData(), QFile::encodeName(m_path).constData()) != 0 ||
        !syncDirectory(m_stateDirectory)) {
        m_error = systemError(draft);
        ::close(descriptor);
        ::unlink(draftName.constData());
        return;
    }
    m_descriptor = descriptor;
    m_directory = &directory;
    m_notes = StepNotes([this](const QByteArray &line) { return note(line); }, m_identitiesKept);
    directory.setMeansWitness([this](RenameMeans means) { return m_notes.meansLearned(means); });
}

JournalWriter::~JournalWriter()
{
    close();
}

bool JournalWriter::markComplete(const OpenDirectory &directory)
{
    if (!syncDirectory(directory.descriptor()) || !writeSynced(m_descriptor, journalCompleteMark)) {
        m_error = systemError(m_path);
        return false;
    }
    close();
    pruneFinishedJournals(m_stateDirectory, keptJournals);
    return true;
}

void JournalWriter::remove()
{
    ::unlink(QFile::encodeName(m_path).constData());
    syncDirectory(m_stateDirectory);
    close();
}

bool JournalWriter::note(const QByteArray &line)
{
    if (m_descriptor < 0 || !writeSynced(m_descriptor, line)) {
        m_error = systemError(m_path);
        return false;
    }
    return true;
}

void JournalWriter::close()
{
    if (m_directory)
        m_directory->setMeansWitness({});
    m_directory = nullptr;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

QString JournalWriter::systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}
