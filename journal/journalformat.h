// SPDX-License-Identifier: MIT
#pragma once

#include "renameorder.h"

#include <QByteArray>
#include <QStringView>

#include <vector>

// The journal of one batch, version 1 (the README describes it):
//
//   moltavo-journal 1\n  kind batch|undo\n  device D\n  inode I\n  directory LENGTH\n PATH\n
//   steps N\n  N records  checksum HEX\n  [complete\n [undone\n]]
//
// A record is the move (D direct, T to a temporary name, F from it), the name it goes from and
// the name it goes to, each followed by a NUL byte (a file name holds any byte but '/' and NUL),
// and for F the number of the file's inode before the batch, also followed by NUL. The checksum
// (FNV-1a, 64 bits, over 64-bit little-endian words and then the bytes left) covers every byte
// before its line; the marks after it are appended later.

enum class JournalKind { Batch, Undo };

enum class JournalState {
    Unfinished,   // written, the batch not known to be complete: to be put back
    Complete,     // every rename made and synced
    Undone,       // complete, and taken back since
    Damaged,      // truncated, or its checksum does not match
    Foreign,      // not a journal this program knows
    LeavesFolder, // a step's name is a path, or the folder's is not absolute: never acted on
};

// The marks appended after the checksum.
extern const QByteArray journalCompleteMark;
extern const QByteArray journalUndoneMark;

// Writing: the head, the records, then the checksum.
QByteArray journalHead(JournalKind kind, quint64 device, quint64 inode, const QByteArray &directory,
                       qsizetype steps);
void appendJournalStep(QByteArray &journal, RenameOrder::Move move, QStringView from,
                       QStringView to, quint64 inode = 0);
void appendJournalChecksum(QByteArray &journal);

// A journal read back. Names are offsets into `bytes`, each the start of a NUL-terminated name.
struct JournalRecord
{
    struct Step
    {
        RenameOrder::Move move;
        qsizetype from;
        qsizetype to;
        quint64 inode; // F only: the file that comes back out of the temporary name
    };

    JournalState state = JournalState::Damaged;
    JournalKind kind = JournalKind::Batch;
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray directory;
    std::vector<Step> steps;
    QByteArray bytes;

    const char *name(qsizetype offset) const { return bytes.constData() + offset; }
};

JournalRecord readJournal(const QByteArray &bytes);
// The most bytes a journal that begins with `head` can hold, as its head announces; -1 when the
// head is not whole, not this program's, or announces more than any batch could write.
qint64 largestJournalSize(const QByteArray &head);
// The state of a journal from its last bytes only, when the rest is known good or does not
// matter (pruning old journals): Complete, Undone or Unfinished.
JournalState stateFromTail(const QByteArray &tail);
