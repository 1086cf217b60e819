// SPDX-License-Identifier: MIT
#include "journalfiles.h"
#include "systemcalls.h"

#include "journalformat.h"
#include "statedirectory.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The part of a journal read before its head says how long it may be: room for any head.
constexpr qsizetype headWindow = 64 * 1024;

// Takes a stat result rather than a name, so that the constructor can put the same questions to
// the directory entry and then to the opened file.
JournalRefusal refusalOf(const struct stat &status)
{
    if (!S_ISREG(status.st_mode))
        return JournalRefusal::NotRegularFile;
    if (status.st_uid != System::geteuid())
        return JournalRefusal::NotOwned;
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return JournalRefusal::OpenToOthers;
    return JournalRefusal::None;
}

// Reads with pread, which leaves the file position alone. The result is shorter than `length` when
// the file ends early or a read fails; the caller can't tell which.
QByteArray readFrom(int descriptor, off_t offset, qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = System::pread(descriptor, bytes.data() + done,
                                        size_t(bytes.size() - done), offset + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

LockedJournal::LockedJournal(const StateFolder &folder, const QString &name)
    : m_path(folder.filePath(name))
{
    const QByteArray entry = QFile::encodeName(name);
    struct stat status;
    // Returns with the refusal still None, so a folder that isn't trusted looks the same to the
    // caller as a missing file.
    if (!folder.isTrusted() ||
        System::fstatat(folder.descriptor(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    m_refusal = refusalOf(status);
    if (m_refusal != JournalRefusal::None)
        return;
    // Opened for writing too, because appendSynced() uses this descriptor. O_NONBLOCK keeps the
    // open from waiting on a FIFO put there since the first look.
    const int descriptor = System::openat(folder.descriptor(), entry.constData(),
                                          O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno != ENOENT)
            m_refusal = JournalRefusal::Unreadable;
        return;
    }
    // What was opened is judged again: the entry may have been replaced in between.
    if (System::fstat(descriptor, &status) != 0)
        m_refusal = JournalRefusal::Unreadable;
    else
        m_refusal = refusalOf(status);
    // LOCK_NB gives up at once when another process holds the journal; the refusal then stays
    // None. m_descriptor is set only after the lock is won, which is what lets isLocked() stand
    // for both.
    if (m_refusal != JournalRefusal::None || System::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        System::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
}

LockedJournal::~LockedJournal()
{
    if (m_descriptor >= 0)
        System::close(m_descriptor);
}

// Needs isLocked(). A failed fstat gives empty bytes, not nullopt, which is kept for a file that
// is too long.
std::optional<QByteArray> LockedJournal::readAll() const
{
    struct stat status;
    if (System::fstat(m_descriptor, &status) != 0)
        return QByteArray();
    const QByteArray head =
        readFrom(m_descriptor, 0, qsizetype(std::min<off_t>(status.st_size, headWindow)));
    if (status.st_size <= headWindow)
        return head;
    const qint64 largest = largestJournalSize(head);
    if (largest < 0)
        return head;
    // With 100 steps the limit is the head plus 100 * 2048 bytes, plus 42 for the checksum line
    // and both marks.
    if (status.st_size > largest)
        return std::nullopt;
    return readFrom(m_descriptor, 0, qsizetype(status.st_size));
}

QByteArray LockedJournal::readTail() const
{
    struct stat status;
    if (System::fstat(m_descriptor, &status) != 0)
        return {};
    // 9 + 7 + 1 = 17 bytes: the extra one is the newline before "complete", which stateFromTail()
    // looks for. A file of 1000 bytes is read from offset 983.
    const off_t length = journalCompleteMark.size() + journalUndoneMark.size() + 1;
    const off_t offset = status.st_size > length ? status.st_size - length : 0;
    return readFrom(m_descriptor, offset, qsizetype(status.st_size - offset));
}

bool LockedJournal::appendSynced(const QByteArray &mark) const
{
    // The reads never move the file position, so without this seek a mark would be written over
    // the head.
    if (System::lseek(m_descriptor, 0, SEEK_END) < 0)
        return false;
    return writeSynced(m_descriptor, mark);
}

bool syncDirectory(int descriptor)
{
    return System::fsync(descriptor) == 0;
}

bool syncDirectory(const QString &path)
{
    const int descriptor =
        System::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = syncDirectory(descriptor);
    System::close(descriptor);
    return synced;
}

bool writeSynced(int descriptor, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            System::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes already written stay in the file, so a failure can leave part of a note or mark at
        // its end.
        if (n <= 0)
            return false;
        written += n;
    }
    return System::fsync(descriptor) == 0;
}

void pruneFinishedJournals(const StateFolder &folder, int keep)
{
    const QStringList names = folder.names(u".journal");
    int finished = 0;
    // Goes from the back of the list, so the names must come oldest first for the newest to be
    // kept.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const LockedJournal journal(folder, names.at(i));
        // Unfinished journals are skipped before the count and take up none of the `keep` places.
        // The lock is held until the end of the turn, so the unlink below happens under it.
        if (!journal.isLocked() || stateFromTail(journal.readTail()) == JournalState::Unfinished)
            continue;
        // With `keep` at 20, the 21st finished journal met is the first to go.
        if (++finished > keep)
            System::unlinkat(folder.descriptor(), QFile::encodeName(names.at(i)).constData(), 0);
    }
}

void removeAbandonedDrafts(const StateFolder &folder)
{
    for (const QString &name : folder.names(u".journal.new")) {
        const LockedJournal draft(folder, name);
        // A draft that another process holds can't be locked here, so it stays.
        if (draft.isLocked())
            System::unlinkat(folder.descriptor(), QFile::encodeName(name).constData(), 0);
    }
}
