// SPDX-License-Identifier: MIT
#include "journalwriter.h"
#include "systemcalls.h"

#include "journalfiles.h"
#include "largeallocator.h"
#include "temporaryname.h"
#include "twohalves.h"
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

// Inode numbers tell the files apart only if each file has one of its own: two names of one
// file, or a number not read, and the batch is followed by its names and notes instead.
bool tellApart(LargeVector<quint64> inodes)
{
    std::sort(inodes.begin(), inodes.end());
    return (inodes.empty() || inodes.front() != 0) &&
           std::adjacent_find(inodes.begin(), inodes.end()) == inodes.end();
}

// Room for the records of `steps` steps after what the bytes hold, laid out in huge pages.
void reserveRecords(QByteArray &bytes, qsizetype steps)
{
    releaseSpareBlocks();
    bytes.reserve(bytes.size() + steps * 76);
    preferHugePages(bytes.data() + bytes.size(), size_t(bytes.capacity() - bytes.size()));
}

// Every step's record, the two halves made at once: the names are read from all over memory
// and a million records take a good part of a second.
void appendStepRecords(QByteArray &bytes, const RenameOrder &order, const NameList &oldNames,
                       const NameList &newNames, const LargeVector<quint64> &inodes)
{
    QByteArray secondHalf;
    inTwoHalves(order.size(), [&](int half, qsizetype begin, qsizetype end) {
        // The first half's bytes take the second's after it.
        QByteArray &records = half == 0 ? bytes : secondHalf;
        reserveRecords(records, half == 0 ? order.size() : end - begin);
        forEachStepNames(order, begin, end, oldNames, newNames,
                         [&](const RenameOrder::Step &step, QStringView from, QStringView to) {
                             appendJournalStep(records, step.move, from, to, inodes[step.entry]);
                         });
    });
    bytes += secondHalf;
}

} // namespace

JournalWriter::JournalWriter(JournalKind kind, const OpenDirectory &directory,
                             const RenameOrder &order, const NameList &oldNames,
                             const NameList &newNames, const ListedFiles &listed)
    : m_notes({}, true)
{
    if (!directory.isOpen()) {
        m_error = systemError(directory.path());
        return;
    }
    // Every file of the batch was born before it was listed: a file found later under one of
    // its names but born after is another, whatever its inode number.
    m_identitiesKept = keepsFileIdentities(directory.descriptor()) && tellApart(listed.inodes);
    write(kind, directory, listed.takenAt, order.size(), [&](QByteArray &bytes) {
        appendStepRecords(bytes, order, oldNames, newNames, listed.inodes);
    });
}

void JournalWriter::write(JournalKind kind, const OpenDirectory &directory, quint64 started,
                          qsizetype steps, const std::function<void(QByteArray &)> &appendRecords)
{
    if (!m_folder.isTrusted()) {
        errno = m_folder.errorNumber();
        if (m_folder.refusal() == JournalRefusal::None ||
            m_folder.refusal() == JournalRefusal::StateFolderUnreadable)
            m_error = systemError(m_folder.path());
        return;
    }
    struct stat identity;
    if (!directory.isOpen() || System::fstat(directory.descriptor(), &identity) != 0) {
        m_error = systemError(directory.path());
        return;
    }
    JournalHead head;
    head.kind = kind;
    head.device = identity.st_dev;
    head.inode = identity.st_ino;
    head.born = birthTimeOf(directory.descriptor());
    head.started = started;
    head.volume = volumeIdentity(directory.descriptor());
    head.identitiesKept = m_identitiesKept;
    head.temporaryPrefix = QFile::encodeName(temporaryPrefix());
    head.directory = QFile::encodeName(directory.path());
    QByteArray bytes = journalHead(head, steps);
    appendRecords(bytes);
    appendJournalChecksum(bytes);

    removeAbandonedDrafts(m_folder);
    m_name = newJournalName();
    // Written aside and put in place once whole, so that no one reads it half written.
    const QByteArray draftName = QFile::encodeName(m_name + QStringLiteral(".new"));
    const int state = m_folder.descriptor();
    const int descriptor = System::openat(
        state, draftName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        m_error = systemError(m_folder.filePath(QFile::decodeName(draftName)));
        return;
    }
    // The room for the marks is taken now: a volume that fills up during the batch can still
    // take the mark that says it is complete.
    System::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, off_t(bytes.size()),
                      off_t(journalCompleteMark.size() + journalUndoneMark.size()));
    if (System::flock(descriptor, LOCK_EX) != 0 || !writeSynced(descriptor, bytes) ||
        System::renameat(state, draftName.constData(), state,
                         QFile::encodeName(m_name).constData()) != 0 ||
        !syncDirectory(state)) {
        m_error = systemError(m_folder.filePath(QFile::decodeName(draftName)));
        System::close(descriptor);
        System::unlinkat(state, draftName.constData(), 0);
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
    if (!syncDirectory(directory.descriptor())) {
        m_error = systemError(directory.path());
        return false;
    }
    if (!writeSynced(m_descriptor, journalCompleteMark)) {
        m_error = systemError(m_folder.filePath(m_name));
        return false;
    }
    close();
    pruneFinishedJournals(m_folder, keptJournals);
    return true;
}

void JournalWriter::remove()
{
    System::unlinkat(m_folder.descriptor(), QFile::encodeName(m_name).constData(), 0);
    syncDirectory(m_folder.descriptor());
    close();
}

bool JournalWriter::note(const QByteArray &line)
{
    if (m_descriptor < 0 || !writeSynced(m_descriptor, line)) {
        m_error = systemError(m_folder.filePath(m_name));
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
        System::close(m_descriptor);
    m_descriptor = -1;
}

QString JournalWriter::systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}
