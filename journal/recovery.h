// SPDX-License-Identifier: MIT
#pragma once

#include "journalrefusal.h"

#include <QString>
#include <QStringList>

#include <vector>

// What the start of the program did about one journal of a batch that did not finish.
struct RecoveryReport
{
    enum class Outcome {
        PutBack,          // the folder was brought back to how it was before the batch
        Damaged,          // truncated or altered: set aside, nothing done
        Foreign,          // not a journal of this program: set aside, nothing done
        DirectoryGone,    // its folder no longer exists: set aside, nothing done
        DirectoryChanged, // another folder now stands at its path: set aside, nothing done
        Refused,          // not to be acted on, for `refusal`: nothing done
    };

    Outcome outcome = Outcome::PutBack;
    JournalRefusal refusal = JournalRefusal::None;
    QString directory;      // the folder, as the journal names it
    qsizetype restored = 0; // files that got their names back
    QStringList kept;       // files that could not, as they are now called
    QString journal;        // where the journal now lies
};

// Puts back every batch whose journal is unfinished and that no running process holds, last
// first, each step taken back with the no-replace rename, so that a file made there since is
// never overwritten. Journals that cannot be trusted are renamed to end in ".damaged" and
// never acted on; those that another user could have written, and a state directory that
// another user could have shaped, are reported and left alone.
std::vector<RecoveryReport> recoverUnfinishedBatches();

// Puts back the batches set aside because their folder could not be recognised for sure (a
// card plugged in without its serial number, or at another device), whose journal names
// `directory` and whose files are there: the user's word that it is the same folder stands for
// its numbers. Nothing when there are none.
std::vector<RecoveryReport> putBackSetAsideBatches(const QString &directory);
