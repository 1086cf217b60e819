// SPDX-License-Identifier: MIT
#pragma once

#include "batchrename.h"
#include "fileidentities.h"
#include "journalformat.h"
#include "namelist.h"
#include "opendirectory.h"
#include "renameorder.h"
#include "statedirectory.h"
#include "stepnotes.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The journal of one batch, from before its first rename to its end. The file stays locked
// while the batch runs. While it lives, the directory tells it of a weaker rename means before
// its first use, and the batch of each step out of a temporary name, so that every name the
// batch may give a file is written down before the file has it.
class JournalWriter
{
public:
    // Writes every step in the order it will run, temporary names included, each with the
    // file's inode from `listed` (the old names' listing), and forces the journal and the state
    // directory to disk. Nothing may be renamed unless isWritten().
    JournalWriter(JournalKind kind, const OpenDirectory &directory, const RenameOrder &order,
                  const NameList &oldNames, const NameList &newNames, const ListedFiles &listed);
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    bool isWritten() const { return m_descriptor >= 0; }
    // Why the journal could not be written: the state directory refused, or the system's words.
    JournalRefusal refusal() const { return m_folder.refusal(); }
    const QString &error() const { return m_error; }
    const QString &stateDirectory() const { return m_folder.path(); }

    // After the last rename: the renamed directory forced to disk, then the journal marked
    // complete, and journals beyond the kept number removed.
    bool markComplete(const OpenDirectory &directory);
    // A batch that failed and was undone leaves nothing to put back.
    void remove();

    // What the batch tells the journal while it runs.
    StepWitness *witness() { return &m_notes; }

private:
    // `appendRecords` adds the steps' records after the head, in the journal's own buffer.
    void write(JournalKind kind, const OpenDirectory &directory, quint64 started, qsizetype steps,
               const std::function<void(QByteArray &)> &appendRecords);
    bool note(const QByteArray &line);
    void close();
    QString systemError(const QString &what);

    StateFolder m_folder{StateFolder::Need::Made};
    QString m_name;
    const OpenDirectory *m_directory = nullptr;
    bool m_identitiesKept = true;
    StepNotes m_notes;
    int m_descriptor = -1;
    QString m_error;
};
