// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A journal file held open with an exclusive lock: the process that writes a batch holds its
// journal until the batch is over, so that another start of the program never acts on a batch
// still running. The system drops the lock when the process ends, however it ends.
class LockedJournal
{
public:
    explicit LockedJournal(const QString &path);
    ~LockedJournal();
    LockedJournal(const LockedJournal &) = delete;
    LockedJournal &operator=(const LockedJournal &) = delete;

    // False when the file is missing or another process holds it.
    bool isLocked() const { return m_descriptor >= 0; }
    const QString &path() const { return m_path; }

    QByteArray readAll() const;
    // The last bytes only, enough to hold the marks.
    QByteArray readTail() const;
    // Appends a mark and forces it to disk.
    bool appendSynced(const QByteArray &mark) const;

private:
    QString m_path;
    int m_descriptor = -1;
};

// The journals of the state directory, oldest first (their names begin with the time).
QStringList journalPaths(const QString &stateDirectory);

// Forces a directory's entries to disk: renames in it, files created or removed.
bool syncDirectory(int descriptor);
bool syncDirectory(const QString &path);

// Writes all bytes, then forces them to disk. On failure, errno says why.
bool writeSynced(int descriptor, const QByteArray &bytes);

// Keeps the newest `keep` journals of finished batches and removes the older ones; journals
// that a running batch holds or that wait to be put back are left alone.
void pruneFinishedJournals(const QString &stateDirectory, int keep);

// Journals killed before they were in place: no file was renamed under them.
void removeAbandonedDrafts(const QString &stateDirectory);

// How many finished journals are kept.
constexpr int keptJournals = 20;
