// SPDX-License-Identifier: MIT
#pragma once

#include "renamemeans.h"
#include "renameorder.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringView>

#include <vector>

// The journal of one batch, version 4 (the README describes it):
//
//   moltavo-journal 4\n  kind batch|undo\n  device D\n  inode I\n  born B\n  started S\n
//   volume LENGTH\n VOLUME\n  identities kept|unsure\n  temporary LENGTH\n PREFIX\n
//   directory LENGTH\n PATH\n  steps N\n  N records  checksum HEX\n
//   [notes]  [complete\n [undone\n]]
//
// S is when the batch began, in nanoseconds since 1970: its files were born no later. A record
// is the move (D direct, T to a temporary name, F from it), the name it goes from, the name it
// goes to and the number of the file's inode before the batch, each followed by a NUL byte (a
// file name holds any byte but '/' and NUL). The checksum (FNV-1a, 64 bits, over 64-bit
// little-endian words and then the bytes left) covers every byte before its line. The notes are
// lines appended while the batch runs, each forced to disk before what it announces: "means
// link-unlink" or "means reservation" before the first rename by that means, and "begun K"
// before step K and "undo K" before it is taken back (every step once a weaker means is in use,
// so that the step under way is known), "begun K" also before a step out of a temporary name
// where identities are unsure and "back K" once it is known not made, and "prefix P" when a
// later process puts the batch back, with hidden names of its own. Version 3 had no started line
// and each record's birth time after its inode; version 2 had neither; version 1 had no born,
// volume, identities and temporary lines either, and an inode for F records only.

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

// What the head of a journal says about the batch's folder.
struct JournalHead
{
    JournalKind kind = JournalKind::Batch;
    quint64 device = 0;
    quint64 inode = 0;
    quint64 born = 0;    // the folder's birth time in nanoseconds; 0 when not known
    quint64 started = 0; // when the batch began, in nanoseconds; 0 when not known
    QByteArray volume;   // the volume's own identity where it has one, else empty
    // Whether inode numbers tell the batch's files apart: the volume keeps them across renames
    // and remounts, and no two files of the batch share one.
    bool identitiesKept = true;
    QByteArray temporaryPrefix; // hidden names of the batch begin with it
    QByteArray directory;
};

// Writing: the head, the records, then the checksum; the notes while the batch runs.
QByteArray journalHead(const JournalHead &head, qsizetype steps);
void appendJournalStep(QByteArray &journal, RenameOrder::Move move, QStringView from,
                       QStringView to, quint64 inode);
void appendJournalStep(QByteArray &journal, RenameOrder::Move move, const char *from,
                       const char *to, quint64 inode);
void appendJournalChecksum(QByteArray &journal);
QByteArray journalMeansNote(RenameMeans means);
QByteArray journalBegunNote(qsizetype step);
QByteArray journalBackNote(qsizetype step);
QByteArray journalUndoNote(qsizetype step);
QByteArray journalPrefixNote(const QByteArray &prefix);

// A journal read back. Names are offsets into `bytes`, each the start of a NUL-terminated name.
struct JournalRecord : JournalHead
{
    struct Step
    {
        RenameOrder::Move move;
        qsizetype from;
        qsizetype to;
        quint64 inode; // the file the step moves; 0 when not known
        // The latest birth time the file can have, in nanoseconds (when the batch began, or the
        // file's own birth time where a journal of version 3 gave it); 0 when not known.
        quint64 born;
    };

    JournalState state = JournalState::Damaged;
    std::vector<Step> steps;
    QByteArray bytes;
    // From the notes: the means used, and for each step out of a temporary name whether it was
    // last said begun (true) or taken back (false).
    bool mayLink = false;
    bool mayReserve = false;
    QHash<qsizetype, bool> begun;
    // The last step said to begin or to be taken back: it may be the one under way.
    qsizetype stepUnderWay = -1;
    bool underWayBack = false;
    // The hidden-name prefixes of the processes that put the batch back since.
    QList<QByteArray> laterPrefixes;

    const char *name(qsizetype offset) const { return bytes.constData() + offset; }
};

JournalRecord readJournal(const QByteArray &bytes);
// The most bytes a journal that begins with `head` can hold, as its head announces; -1 when the
// head is not whole, not this program's, or announces more than any batch could write.
qint64 largestJournalSize(const QByteArray &head);
// The state of a journal from its last bytes only, when the rest is known good or does not
// matter (pruning old journals): Complete, Undone or Unfinished.
JournalState stateFromTail(const QByteArray &tail);
