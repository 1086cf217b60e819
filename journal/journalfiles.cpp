// SPDX-License-Identifier: MIT
#include "journalfiles.h"

#include "journalformat.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openLocked(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

QByteArray readFrom(int descriptor, off_t offset)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || status.st_size < offset)
        return {};
    QByteArray bytes(qsizetype(status.st_size - offset), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(descriptor, bytes.data() + done, size_t(bytes.size() - done),
                                  offset + off_t(done));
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

LockedJournal::LockedJournal(const QString &path) : m_path(path), m_descriptor(openLocked(path))
{
}

LockedJournal::~LockedJournal()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QByteArray LockedJournal::readAll() const
{
    return readFrom(m_descriptor, 0);
}

QByteArray LockedJournal::readTail() const
{
    struct stat status;
    if (::fstat(m_descriptor, &status) != 0)
        return {};
    const off_t length = journalCompleteMark.size() + journalUndoneMark.size() + 1;
    return readFrom(m_descriptor, status.st_size > length ? status.st_size - length : 0);
}

bool LockedJournal::appendSynced(const QByteArray &mark) const
{
    if (::lseek(m_descriptor, 0, SEEK_END) < 0)
        return false;
    return writeSynced(m_descriptor, mark);
}

QStringList journalPaths(const QString &stateDirectory)
{
    const QDir directory(stateDirectory);
    QStringList paths;
    const QStringList names =
        directory.entryList({QStringLiteral("*.journal")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        paths.append(directory.filePath(name));
    return paths;
}

bool syncDirectory(int descriptor)
{
    return ::fsync(descriptor) == 0;
}

bool syncDirectory(const QString &path)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = syncDirectory(descriptor);
    ::close(descriptor);
    return synced;
}

bool writeSynced(int descriptor, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return ::fsync(descriptor) == 0;
}

void pruneFinishedJournals(const QString &stateDirectory, int keep)
{
    const QStringList paths = journalPaths(stateDirectory);
    int finished = 0;
    for (qsizetype i = paths.size() - 1; i >= 0; --i) {
        const LockedJournal journal(paths.at(i));
        if (!journal.isLocked() || stateFromTail(journal.readTail()) == JournalState::Unfinished)
            continue;
        if (++finished > keep)
            QFile::remove(paths.at(i));
    }
}

void removeAbandonedDrafts(const QString &stateDirectory)
{
    const QDir directory(stateDirectory);
    const QStringList names =
        directory.entryList({QStringLiteral("*.journal.new")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const LockedJournal draft(directory.filePath(name));
        if (draft.isLocked())
            QFile::remove(draft.path());
    }
}
