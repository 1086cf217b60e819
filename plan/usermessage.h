// SPDX-License-Identifier: MIT
#pragma once

#include "planverdict.h"
#include "recovery.h"
#include "renameoutcome.h"
#include "rowchecks.h"
#include "undoplan.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the program tells the user, written once for both front ends: the window shows the
// headline as a box's text and the rest below it, the terminal writes them as lines.
struct UserMessage
{
    enum class Kind { Information, Warning, Failure };

    Kind kind = Kind::Failure;
    QString headline;    // what happened, naming its cause
    QStringList details; // the files concerned, one a line: "old → new: reason", or a name
    QString advice;      // what the user can do about it; may be empty

    Q_DECLARE_TR_FUNCTIONS(UserMessage)
};

// Why a plan cannot be carried out.
UserMessage describe(const PlanVerdict &verdict);
// How a batch or the taking back of one failed, or was stopped, and what was undone.
UserMessage describe(const RenameOutcome &outcome);
// Why the last batch of a folder cannot be taken back.
UserMessage describe(const UndoPlan &plan);
// What the start did about one batch that did not finish.
UserMessage describe(const RecoveryReport &report);
// Several reports of the start, as one message.
UserMessage describe(const std::vector<RecoveryReport> &reports);

// A batch, or the taking back of one, carried out in full.
UserMessage renamedMessage(qsizetype count);
UserMessage undoneMessage(qsizetype count);
// A plan in which every file keeps its name.
UserMessage nothingChangesMessage();
// What stands in the way of renaming one file as the preview shows it, said in its row; a
// line a problem.
QStringList rowProblemTexts(const RowChecks &checks, qsizetype row);
// How many of the files to rename have that problem, said under the preview's count.
QString rowProblemCount(RowChecks::Problem problem, qsizetype count);
// A new name the user corrected in the preview, taken as one more example.
QString correctedText();
// A correction that no reading gives together with the other examples.
QString correctionRefusedText();
