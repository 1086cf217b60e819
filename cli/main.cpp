// SPDX-License-Identifier: MIT
#include "arguments.h"
#include "confirmation.h"
#include "console.h"
#include "exitstatus.h"
#include "fileset.h"
#include "options.h"
#include "givenpath.h"
#include "progress.h"
#include "readingtext.h"
#include "recovery.h"
#include "recoverymessages.h"
#include "renameoutcome.h"
#include "renameplan.h"
#include "table.h"
#include "undoplan.h"
#include "usermessage.h"
#include "usertranslation.h"
#include "visiblename.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

// Says what stands in the way of the plan, and returns the status to end with.
int refuse(const PlanVerdict &verdict)
{
    writeMessage(describe(verdict));
    using Problem = PlanVerdict::Problem;
    switch (verdict.problem) {
    case Problem::OutsideDirectory:
        return BadUsage;
    case Problem::ProcedureDoesNotFit:
    case Problem::ExampleDoesNotFit:
        return ProcedureFailed;
    case Problem::DuplicateNames:
        return DuplicateNames;
    case Problem::FolderNotWritable:
    case Problem::PickedNotOwned:
    case Problem::EmptyName:
    case Problem::NotPlainFileName:
    case Problem::NameHeldOutside:
    case Problem::VolumeRefusesName:
        return RenameFailed;
    case Problem::NothingToRename:
    case Problem::None:
    case Problem::Cancelled: // nothing here cancels a plan
        break;
    }
    return Done;
}

// Whether the examples were read, so that the dry run can say how.
bool showsReading(const PlanVerdict &verdict)
{
    using Problem = PlanVerdict::Problem;
    return verdict.problem == Problem::None || verdict.problem == Problem::DuplicateNames ||
           verdict.problem == Problem::ProcedureDoesNotFit ||
           verdict.problem == Problem::NotPlainFileName ||
           verdict.problem == Problem::NameHeldOutside;
}

template <typename Plan> RenameOutcome carryOutShowingProgress(const Plan &plan)
{
    Progress progress(plan.oldNames().size());
    if (!progress.isShown())
        return carryOut(plan);
    return carryOut(plan, [&progress](qsizetype renamed) { progress.update(renamed); });
}

int reportFailure(const RenameOutcome &outcome)
{
    writeMessage(describe(outcome));
    return outcome.kept.isEmpty() ? RenameFailed : UndoFailed;
}

// Asks, unless told not to; true when the files may be renamed.
bool confirmed(const Options &options, const NameList &oldNames, const NameList &newNames,
               int &status)
{
    if (options.yes)
        return true;
    if (!isTerminal(stdin)) {
        writeError(QCoreApplication::translate(
            "moltavo-cli",
            "Nessun file è stato rinominato: senza un terminale non si può chiedere\n"
            "conferma. Usa --yes per rinominare senza domanda."));
        status = BadUsage;
        return false;
    }
    // The pairs go out only once renamed: the question shows what it is about.
    if (options.null)
        writeTable(stderr, oldNames, newNames);
    if (!askToRename(oldNames.size())) {
        writeError(QCoreApplication::translate("moltavo-cli", "Nessun file è stato rinominato."));
        status = Done;
        return false;
    }
    return true;
}

// Shows the pairs as the options ask; true when there is no more to do (a dry run).
bool showPairs(const Options &options, const NameList &oldNames, const NameList &newNames)
{
    if (options.dryRun || !options.null) {
        if (options.null)
            writeNullPairs(stdout, oldNames, newNames);
        else
            writeTable(stdout, oldNames, newNames);
        std::fflush(stdout);
    }
    return options.dryRun;
}

// Shows the pairs, asks, renames all or nothing and says how it went: a batch and the taking
// back of one alike.
template <typename Plan>
int renameAsPlanned(const Options &options, const Plan &plan, const QString &doneText)
{
    if (showPairs(options, plan.oldNames(), plan.newNames()))
        return Done;
    int status = Done;
    if (!confirmed(options, plan.oldNames(), plan.newNames(), status))
        return status;
    const RenameOutcome outcome = carryOutShowingProgress(plan);
    if (!outcome.succeeded)
        return reportFailure(outcome);
    if (options.null)
        writeNullPairs(stdout, plan.oldNames(), plan.newNames());
    else
        write(stdout, doneText + u'\n');
    return Done;
}

int undo(const Options &options)
{
    const QString directory = QDir::current().absoluteFilePath(
        options.directory.isEmpty() ? QStringLiteral(".") : options.directory);
    if (pathKind(directory) != PathKind::Directory) {
        writeError(
            QCoreApplication::translate("moltavo-cli", "moltavo-cli: «%1» non è una cartella.")
                .arg(visibleName(options.directory)));
        return BadUsage;
    }
    // A batch whose folder could not be recognised at the start: the user names it.
    const std::vector<RecoveryReport> putBack = putBackSetAsideBatches(QDir::cleanPath(directory));
    if (!putBack.empty()) {
        writeRecoveryReports(putBack);
        return Done;
    }
    const UndoPlan plan(QDir::cleanPath(directory));
    if (!plan.isReady()) {
        writeMessage(describe(plan));
        return plan.problem() == UndoPlan::Problem::NothingToUndo ? NothingToUndo : RenameFailed;
    }
    return renameAsPlanned(options, plan, undoneMessage(plan.oldNames().size()).headline);
}

int run(const Options &options)
{
    const FileSet files = options.files.isEmpty()
                              ? FileSet::byPattern(options.example)
                              : FileSet::fromPaths(options.example, options.files);
    if (files.undecodable() > 0) {
        writeError(QCoreApplication::translate(
                       "moltavo-cli", "moltavo-cli: %1 file esclusi: il nome non è decodificabile.")
                       .arg(files.undecodable()));
    }
    if (files.notOwned() > 0) {
        writeError(QCoreApplication::translate("moltavo-cli",
                                               "moltavo-cli: %1 file esclusi: sono di altri "
                                               "utenti, in una cartella condivisa.")
                       .arg(files.notOwned()));
    }
    QList<RenameExample> examples{{files.example(), options.newName}};
    for (const auto &[old, newName] : options.moreExamples) {
        if (holdingDirectory(old) != files.directory()) {
            writeError(QCoreApplication::translate(
                           "moltavo-cli",
                           "moltavo-cli: l'esempio «%1» non è nella cartella del file d'esempio.")
                           .arg(visibleName(old)));
            return BadUsage;
        }
        examples.append({TokenizedName(QFileInfo(old).fileName()), newName});
    }
    const RenamePlan plan(files, examples);
    if (options.dryRun && !options.null && showsReading(plan.verdict()))
        writeError(shapeLine(plan.reading()) + u'\n' + ruleLine(plan.reading()));
    if (!plan.isReady())
        return refuse(plan.verdict());
    if (!plan.changesNames()) {
        writeMessage(nothingChangesMessage());
        return Done;
    }

    return renameAsPlanned(options, plan, renamedMessage(plan.oldNames().size()).headline);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The trace's lines as they stand, without the name of their category.
    qSetMessagePattern(QStringLiteral("%{message}"));
    const UserTranslation translation;
    QCoreApplication::setApplicationName(QStringLiteral("moltavo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MOLTAVO_VERSION));

    const DecodedArguments arguments = decodeArguments(argc, argv);
    const ParsedCommandLine commandLine = parseCommandLine(arguments.words);
    if (!commandLine.options)
        return commandLine.exitStatus;
    const Options &options = *commandLine.options;
    // A batch that a crash cut short is put back before any name is looked at: its example
    // may be one of the names it changed.
    writeRecoveryReports(recoverUnfinishedBatches());
    if (options.undo && arguments.undecodable.contains(options.directory)) {
        writeError(QCoreApplication::translate(
                       "moltavo-cli", "moltavo-cli: «%1» contiene byte che non formano testo.")
                       .arg(options.directory));
        return BadUsage;
    }
    if (!options.undo) {
        if (const std::optional<QString> why = refusedArgument(options, arguments.undecodable)) {
            writeError(*why);
            return BadUsage;
        }
    }
    // Without --verbose the trace is not even formatted.
    if (!commandLine.options->verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("moltavo.trace.debug=false"));
    return options.undo ? undo(options) : run(options);
}
