// SPDX-License-Identifier: MIT
#include "arguments.h"
#include "confirmation.h"
#include "console.h"
#include "exclusionreason.h"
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
#include "systemreason.h"
#include "table.h"
#include "undoplan.h"
#include "usertranslation.h"
#include "visiblename.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

QString pair(const QString &oldName, const QString &newName)
{
    return QStringLiteral("%1 → %2").arg(oldName, newName);
}

// Says what stands in the way of the plan, and returns the status to end with.
int refuse(const PlanVerdict &verdict)
{
    using Problem = PlanVerdict::Problem;
    switch (verdict.problem) {
    case Problem::NothingToRename:
        writeError(QCoreApplication::translate("moltavo-cli", "Nessun file da rinominare: %1.")
                       .arg(exclusionReason(verdict.why)));
        return Done;
    case Problem::OutsideDirectory:
        writeError(QCoreApplication::translate(
                       "moltavo-cli", "Questi file non sono nella cartella del file d'esempio,\n"
                                      "quindi nessun file è stato rinominato:\n%1\nSorry!")
                       .arg(verdict.names.join(u'\n')));
        return BadUsage;
    case Problem::ProcedureDoesNotFit:
        writeError(QCoreApplication::translate("moltavo-cli",
                                               "Il programma ha incontrato dei problemi\n"
                                               "nella fase di indentificazione della procedura\n"
                                               "di rinominazione. Sorry!"));
        writeError(QCoreApplication::translate("moltavo-cli",
                                               "Il nuovo nome non si può ricavare per «%1».")
                       .arg(verdict.names.at(0)));
        return ProcedureFailed;
    case Problem::ExampleDoesNotFit:
        writeError(QCoreApplication::translate(
                       "moltavo-cli", "Nessun file è stato rinominato: nessuna lettura degli "
                                      "esempi dà a «%1» il nuovo nome «%2».")
                       .arg(verdict.names.at(0), verdict.names.at(1)));
        return ProcedureFailed;
    case Problem::DuplicateNames:
        writeError(QCoreApplication::translate("moltavo-cli",
                                               "Il programma non è stato in grado di capire\n"
                                               "come rinominare correttamente i files. Sorry!"));
        writeError(QCoreApplication::translate("moltavo-cli",
                                               "Più file avrebbero lo stesso nuovo nome:\n%1")
                       .arg(verdict.names.join(u'\n')));
        return DuplicateNames;
    case Problem::NotPlainFileName:
        writeError(QCoreApplication::translate(
                       "moltavo-cli",
                       "Nessun file è stato rinominato.\n%1: il nuovo nome non è un semplice nome "
                       "di file (contiene «/» o è vuoto).")
                       .arg(pair(verdict.names.at(1), verdict.names.at(0))));
        return RenameFailed;
    case Problem::NameHeldOutside:
        writeError(QCoreApplication::translate(
                       "moltavo-cli",
                       "Nessun file è stato rinominato.\n%1: esiste già un altro file con questo "
                       "nome.")
                       .arg(pair(verdict.names.at(1), verdict.names.at(0))));
        return RenameFailed;
    case Problem::VolumeRefusesName:
        writeError(
            QCoreApplication::translate("moltavo-cli", "Nessun file è stato rinominato.\n%1: %2.")
                .arg(pair(visibleName(verdict.names.at(1)), visibleName(verdict.names.at(0))),
                     verdict.reason));
        return RenameFailed;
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
    writeError(QCoreApplication::translate(
        "moltavo-cli", "Uno o più nomi non sono stati ritenuti validi, quindi\n"
                       "l'operazione di rinominazione dei file è stata annullata.\n"
                       "Sorry!"));
    if (outcome.oldName.isEmpty())
        writeError(outcome.reason);
    else
        writeError(
            QStringLiteral("%1: %2").arg(pair(outcome.oldName, outcome.newName), outcome.reason));
    if (outcome.kept.isEmpty())
        return RenameFailed;
    writeError(QCoreApplication::translate(
                   "moltavo-cli", "Non è stato possibile ridare il vecchio nome a questi file,\n"
                                  "che hanno tenuto quello nuovo:\n%1\nSorry!")
                   .arg(outcome.kept.join(u'\n')));
    return UndoFailed;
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
    switch (plan.problem()) {
    case UndoPlan::Problem::NothingToUndo:
        writeError(
            QCoreApplication::translate("moltavo-cli", "Nessuna operazione da annullare in «%1».")
                .arg(visibleName(plan.directory())));
        return NothingToUndo;
    case UndoPlan::Problem::NameGone:
        writeError(QCoreApplication::translate(
                       "moltavo-cli", "Nessun file è stato rinominato.\n«%1» non c'è più: il file "
                                      "è stato rinominato o tolto dopo l'operazione.")
                       .arg(visibleName(plan.name())));
        return RenameFailed;
    case UndoPlan::Problem::NameTaken:
        writeError(QCoreApplication::translate(
                       "moltavo-cli", "Nessun file è stato rinominato.\n«%1»: un altro file ha "
                                      "preso questo nome dopo l'operazione.")
                       .arg(visibleName(plan.name())));
        return RenameFailed;
    case UndoPlan::Problem::None:
        break;
    }
    return renameAsPlanned(
        options, plan,
        QCoreApplication::translate("moltavo-cli", "I files hanno riavuto i nomi di prima."));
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
    QList<RenameExample> examples{{files.example(), options.newName}};
    for (const auto &[old, newName] : options.moreExamples) {
        if (holdingDirectory(old) != files.directory()) {
            writeError(QCoreApplication::translate(
                           "moltavo-cli",
                           "moltavo-cli: l'esempio «%1» non è nella cartella del file d'esempio.")
                           .arg(old));
            return BadUsage;
        }
        examples.append({TokenizedName(QFileInfo(old).fileName()), newName});
    }
    const RenamePlan plan(files, examples);
    if (options.dryRun && !options.null && showsReading(plan.verdict()))
        writeError(shapeLine(plan.reading()) + u'\n' + ruleLine(plan.reading()));
    if (!plan.isReady())
        return refuse(plan.verdict());

    return renameAsPlanned(
        options, plan,
        QCoreApplication::translate("moltavo-cli", "I files sono stati rinominati come indicato."));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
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
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return options.undo ? undo(options) : run(options);
}
