// SPDX-License-Identifier: MIT
#pragma once

#include "journalrefusal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class StateFolder;

// A journal file held open with an exclusive lock: the process that writes a batch holds its
// journal until the batch is over, so that another start of the program never acts on a batch
// still running. The system drops the lock when the process ends, however it ends. Only a
// regular file that the user running the program owns, and no one else may write, is opened.
class LockedJournal
{
public:
    LockedJournal(const StateFolder &folder, const QString &name);
    ~LockedJournal();
    LockedJournal(const LockedJournal &) = delete;
    LockedJournal &operator=(const LockedJournal &) = delete;

    // False when the file is missing, refused, or another process holds it.
    bool isLocked() const { return m_descriptor >= 0; }
    // Why the file is not to be read; None when it is locked, missing or held.
    JournalRefusal refusal() const { return m_refusal; }
    const QString &path() const { return m_path; }

    // The whole file, read no further than its head allows (largestJournalSize); nothing when
    // it is longer than that. A file whose head is not a journal's gives its first bytes only.
    std::optional<QByteArray> readAll() const;
    // The last bytes only, enough to hold the marks.
    QByteArray readTail() const;
    // Appends a mark and forces it to disk.
    bool appendSynced(const QByteArray &mark) const;

private:
    QString m_path;
    int m_descriptor = -1;
    JournalRefusal m_refusal = JournalRefusal::None;
};

// Forces a directory's entries to disk: renames in it, files created or removed.
bool syncDirectory(int descriptor);
bool syncDirectory(const QString &path);

// Writes all bytes, then forces them to disk. On failure, errno says why.
bool writeSynced(int descriptor, const QByteArray &bytes);

// Keeps the newest `keep` journals of finished batches and removes the older ones; journals
// that a running batch holds, that wait to be put back or that are refused are left alone.
void pruneFinishedJournals(const StateFolder &folder, int keep);

// Journals killed before they were in place: no file was renamed under them.
void removeAbandonedDrafts(const StateFolder &folder);

// How many finished journals are kept.
constexpr int keptJournals = 20;
