// SPDX-License-Identifier: MIT
#include "options.h"

#include "console.h"
#include "exitstatus.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Turns the words of the command line into options to run with, or into an exit status once the
// help, the version or an error has been written. The --example triples are lifted out first, then
// QCommandLineParser separates options from positional words, and these are shared out according
// to whether --undo is set. Every refusal goes through badUsage(), so the message and the status
// stay together.
QString description()
{
    return QCoreApplication::translate(
        "moltavo-cli",
        "Rinomina tutti i file che hanno la stessa forma di EXAMPLE (lo stesso testo,\n"
        "maiuscole o minuscole, con cifre qualsiasi dove EXAMPLE ha un numero) come\n"
        "EXAMPLE diventa NEW-NAME. Mostra i vecchi e i nuovi nomi, chiede conferma e\n"
        "li rinomina tutti; se una rinominazione fallisce, annulla le altre. Non\n"
        "sovrascrive mai un file.\n"
        "\n"
        "Stato d'uscita:\n"
        "  0  fatto (anche --dry-run, nessun file da rinominare o risposta no)\n"
        "  1  la rinominazione imparata dall'esempio non si applica a uno dei file\n"
        "  2  uso errato; esempio o file inesistente, cartella o non un file regolare;\n"
        "     argomento non codificabile; file fuori dalla cartella dell'esempio;\n"
        "     oppure nessun terminale a cui chiedere conferma e niente --yes\n"
        "  3  due file avrebbero lo stesso nuovo nome\n"
        "  4  una rinominazione è fallita e le altre sono state annullate\n"
        "  5  inoltre alcuni file non hanno riavuto il vecchio nome (elencati)\n"
        "  6  --undo: nessuna operazione da annullare in quella cartella\n"
        "\n"
        "Con --undo [DIRECTORY] riporta ai nomi di prima i file dell'ultima operazione\n"
        "fatta in DIRECTORY (senza: la cartella corrente); se un file non ha più il\n"
        "nome nuovo o un vecchio nome è stato preso, non tocca niente (stato 4).\n"
        "All'avvio, un'operazione interrotta (per esempio da un crash) viene annullata.");
}

// The empty optional is what tells the caller to stop; the status alone would not, since help and
// version also end without options but with Done.
ParsedCommandLine badUsage(const QString &why)
{
    // The reason goes in through a single arg() call, so a percent sign within it is not taken for
    // another placeholder.
    writeError(QStringLiteral("moltavo-cli: %1\n").arg(why) +
               QCoreApplication::translate("moltavo-cli", "Usa «moltavo-cli --help» per l'aiuto."));
    return {std::nullopt, BadUsage};
}

const QString exampleOption = QStringLiteral("--example");

// Takes each "--example OLD NEW" out of the words: QCommandLineParser gives an option one value.
bool takeMoreExamples(QStringList &words, QList<std::pair<QString, QString>> &examples)
{
    // Word 0 is the program's name, so the search starts after it.
    for (qsizetype i = 1; i < words.size(); ++i) {
        // After a bare -- the words are positional, so a file that is itself called --example is
        // left in place.
        if (words.at(i) == QStringLiteral("--"))
            return true;
        if (words.at(i) != exampleOption)
            continue;
        // Both values must follow: with three words and --example at 1, 1 + 2 reaches the size and
        // the call fails. Earlier triples may be gone from the words by then, so the caller must
        // not go on with them.
        if (i + 2 >= words.size())
            return false;
        examples.append({words.at(i + 1), words.at(i + 2)});
        words.remove(i, 3);
        // The next word has slid into place i, and the loop's increment would skip it. From {p,
        // --example, a, b, c, d} the removal at 1 leaves {p, c, d}; i drops to 0 and rises to 1,
        // where c is read.
        --i;
    }
    return true;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &givenArguments)
{
    // A copy, since taking the examples out shortens the list.
    QStringList arguments = givenArguments;
    QList<std::pair<QString, QString>> moreExamples;
    if (!takeMoreExamples(arguments, moreExamples))
        return badUsage(QCoreApplication::translate(
            "moltavo-cli", "--example vuole un file della cartella dell'esempio e il suo nuovo "
                           "nome."));
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("moltavo-cli", "Mostra questo aiuto."));
    const QCommandLineOption version(
        QStringLiteral("version"),
        QCoreApplication::translate("moltavo-cli", "Mostra la versione."));
    const QCommandLineOption yes(
        {QStringLiteral("y"), QStringLiteral("yes")},
        QCoreApplication::translate("moltavo-cli", "Rinomina senza chiedere conferma."));
    const QCommandLineOption dryRun(
        {QStringLiteral("n"), QStringLiteral("dry-run")},
        QCoreApplication::translate("moltavo-cli", "Mostra i nomi e non rinomina niente."));
    const QCommandLineOption null(
        {QStringLiteral("0"), QStringLiteral("null")},
        QCoreApplication::translate(
            "moltavo-cli",
            "Scrive le coppie vecchio nome, nuovo nome terminate da NUL, per gli script."));
    const QCommandLineOption undo(
        QStringLiteral("undo"),
        QCoreApplication::translate("moltavo-cli", "Annulla l'ultima operazione fatta nella "
                                                   "cartella DIRECTORY (senza: quella corrente)."));
    const QCommandLineOption verbose(
        QStringLiteral("verbose"),
        QCoreApplication::translate(
            "moltavo-cli",
            "Scrive la traccia diagnostica (schema, procedura, applicazioni) su standard error."));
    // Listed for the help only: the words are taken out before the parser sees them.
    const QCommandLineOption example(
        QStringLiteral("example"),
        QCoreApplication::translate("moltavo-cli",
                                    "Un altro esempio: il file OLD, nella cartella dell'esempio, "
                                    "diventa NEW. Si può ripetere."),
        QStringLiteral("OLD NEW"));
    parser.addOptions({help, version, yes, dryRun, null, undo, verbose, example});
    parser.addPositionalArgument(QStringLiteral("EXAMPLE"),
                                 QCoreApplication::translate("moltavo-cli", "Il file d'esempio."));
    parser.addPositionalArgument(QStringLiteral("NEW-NAME"),
                                 QCoreApplication::translate("moltavo-cli", "Il suo nuovo nome."));
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("moltavo-cli",
                                    "I file da rinominare, nella cartella dell'esempio (senza: "
                                    "quelli con la stessa forma)."),
        QStringLiteral("[FILE...]"));

    // parse() only reports, where process() would print and exit by itself. That is why help and
    // version are plain options tested below, and why an unknown option is refused even next to
    // --help.
    if (!parser.parse(arguments))
        return badUsage(parser.errorText());
    // Tested before the positional words are counted, so that --help and --version work without
    // any.
    if (parser.isSet(help)) {
        write(stdout, parser.helpText());
        return {std::nullopt, Done};
    }
    if (parser.isSet(version)) {
        write(stdout, QStringLiteral("moltavo-cli %1\n").arg(QStringLiteral(MOLTAVO_VERSION)));
        return {std::nullopt, Done};
    }
    QStringList positional = parser.positionalArguments();
    Options options;
    options.yes = parser.isSet(yes);
    options.dryRun = parser.isSet(dryRun);
    options.null = parser.isSet(null);
    options.verbose = parser.isSet(verbose);
    if (parser.isSet(undo)) {
        if (positional.size() > 1)
            return badUsage(
                QCoreApplication::translate("moltavo-cli", "--undo vuole al più una cartella."));
        options.undo = true;
        // value(0) gives an empty string when no directory was named, which stands for the current
        // one.
        options.directory = positional.value(0);
        return {std::move(options), Done};
    }
    if (positional.size() < 2)
        return badUsage(QCoreApplication::translate(
            "moltavo-cli", "servono il file d'esempio e il suo nuovo nome."));

    // The order of these calls is the order of the words: a1 b1 a2 a3 gives example a1, new name
    // b1 and files a2 and a3. With just two words the files stay empty, which means the example's
    // siblings.
    options.example = positional.takeFirst();
    options.newName = positional.takeFirst();
    options.files = std::move(positional);
    options.moreExamples = std::move(moreExamples);
    return {std::move(options), Done};
}
