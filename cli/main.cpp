#include "arguments.h"
#include "batchrename.h"
#include "collectfiles.h"
#include "confirmation.h"
#include "console.h"
#include "exitstatus.h"
#include "givenpath.h"
#include "newnames.h"
#include "opendirectory.h"
#include "options.h"
#include "progress.h"
#include "table.h"
#include "trace.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLoggingCategory>

#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("moltavo-cli", text);
}

// The windows' own texts, in their context, so that both front ends always say the same.
QString windowText(const char *text)
{
    return QCoreApplication::translate("NewName", text);
}

std::optional<NameList> collect(const Options &options, const QString &directory,
                               const TokenizedName &example)
{
    if (options.files.isEmpty()) {
        PatternListing listing = listByPattern(directory, example);
        if (listing.undecodable > 0) {
            writeError(tr("moltavo-cli: %1 file esclusi: il nome non è decodificabile.")
                           .arg(listing.undecodable));
        }
        return std::move(listing.names);
    }
    PathCollection picked = collectFromPaths(directory, options.files);
    if (!picked.outside.isEmpty()) {
        writeError(windowText("Questi file non sono nella cartella del file d'esempio,\n"
                              "quindi nessun file è stato rinominato:\n%1\nSorry!")
                       .arg(picked.outside.join(u'\n')));
        return std::nullopt;
    }
    return NameList::fromStringList(namesOf(picked.files));
}

void traceDuplicates(const NameList &newNames)
{
    if (!traceEnabled())
        return;
    qDebug() << "trovati duplicati";
    for (qsizetype i = 0; i < newNames.size(); ++i)
        qDebug() << newNames.at(i);
    qDebug() << "";
}

BatchRenameResult renameShowingProgress(const OpenDirectory &directory, const NameList &oldNames,
                                        const NameList &newNames)
{
    Progress progress(oldNames.size());
    if (!progress.isShown())
        return renameInOrder(directory, oldNames, newNames);
    return renameInOrder(directory, oldNames, newNames,
                         [&progress](qsizetype renamed) { progress.update(renamed); });
}

int renameAll(const QString &directoryPath, const NameList &oldNames, const NameList &newNames,
              bool quiet)
{
    const OpenDirectory directory(directoryPath);
    const BatchRenameResult result = renameShowingProgress(directory, oldNames, newNames);
    if (result.succeeded()) {
        if (!quiet)
            write(stdout, windowText("I files sono stati rinominati come indicato.") + u'\n');
        return Done;
    }
    writeError(windowText("Uno o più nomi non sono stati ritenuti validi, quindi\n"
                          "l'operazione di rinominazione dei file è stata annullata.\n"
                          "Sorry!"));
    writeError(
        QStringLiteral("%1 → %2: %3")
            .arg(oldNames.at(result.failedEntry), newNames.at(result.failedEntry), result.error));
    const QStringList kept = undoRenames(directory, oldNames, newNames, result.renamed);
    if (kept.isEmpty())
        return RenameFailed;
    writeError(windowText("Non è stato possibile ridare il vecchio nome a questi file,\n"
                          "che hanno tenuto quello nuovo:\n%1\nSorry!")
                   .arg(kept.join(u'\n')));
    return UndoFailed;
}

int run(const Options &options)
{
    const TokenizedName example{QFileInfo(options.example)};
    const QString directory = holdingDirectory(options.example);

    const std::optional<NameList> oldNames = collect(options, directory, example);
    if (!oldNames)
        return BadUsage;
    const std::optional<NameList> newNames = buildNewNames(example, *oldNames, options.newName);
    if (!newNames) {
        writeError(windowText("Il programma ha incontrato dei problemi\n"
                              "nella fase di indentificazione della procedura\n"
                              "di rinominazione. Sorry!"));
        return ProcedureFailed;
    }
    if (hasDuplicates(*newNames)) {
        traceDuplicates(*newNames);
        writeError(windowText("Il programma non è stato in grado di capire\n"
                              "come rinominare correttamente i files. Sorry!"));
        return DuplicateNames;
    }

    if (options.null)
        writeNullPairs(stdout, *oldNames, *newNames);
    else
        writeTable(stdout, *oldNames, *newNames);
    std::fflush(stdout);
    if (options.dryRun)
        return Done;
    if (oldNames->isEmpty()) {
        writeError(tr("Nessun file da rinominare."));
        return Done;
    }
    if (!options.yes) {
        if (!isTerminal(stdin)) {
            writeError(tr("Nessun file è stato rinominato: senza un terminale non si può chiedere\n"
                          "conferma. Usa --yes per rinominare senza domanda."));
            return BadUsage;
        }
        if (!askToRename(oldNames->size())) {
            writeError(tr("Nessun file è stato rinominato."));
            return Done;
        }
    }
    return renameAll(directory, *oldNames, *newNames, options.null);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("moltavo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MOLTAVO_VERSION));

    const DecodedArguments arguments = decodeArguments(argc, argv);
    const ParsedCommandLine commandLine = parseCommandLine(arguments.words);
    if (!commandLine.options)
        return commandLine.exitStatus;
    if (const std::optional<QString> why =
            refusedArgument(*commandLine.options, arguments.undecodable)) {
        writeError(*why);
        return BadUsage;
    }
    // Without --verbose the trace is not even formatted.
    if (!commandLine.options->verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return run(*commandLine.options);
}
