// SPDX-License-Identifier: MIT
#include "arguments.h"

#include "givenpath.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QString message(const QString &why)
{
    return QStringLiteral("moltavo-cli: %1").arg(why);
}

std::optional<QString> refusedExample(const QString &path, bool undecodable)
{
    if (undecodable)
        return message(QCoreApplication::translate(
                           "moltavo-cli", "il nome del file d'esempio «%1» non è codificabile.")
                           .arg(path));
    switch (pathKind(path)) {
    case PathKind::RegularFile:
        return std::nullopt;
    case PathKind::Missing:
        return message(
            QCoreApplication::translate("moltavo-cli", "il file d'esempio «%1» non esiste.")
                .arg(path));
    case PathKind::Directory:
        return message(
            QCoreApplication::translate("moltavo-cli", "il file d'esempio «%1» è una cartella.")
                .arg(path));
    case PathKind::Other:
        break;
    }
    return message(
        QCoreApplication::translate("moltavo-cli", "il file d'esempio «%1» non è un file regolare.")
            .arg(path));
}

std::optional<QString> refusedFile(const QString &path, bool undecodable)
{
    if (undecodable)
        return message(
            QCoreApplication::translate("moltavo-cli", "il nome del file «%1» non è codificabile.")
                .arg(path));
    switch (pathKind(path)) {
    case PathKind::RegularFile:
        return std::nullopt;
    case PathKind::Missing:
        return message(
            QCoreApplication::translate("moltavo-cli", "il file «%1» non esiste.").arg(path));
    case PathKind::Directory:
        return message(
            QCoreApplication::translate("moltavo-cli", "«%1» è una cartella, non un file.")
                .arg(path));
    case PathKind::Other:
        break;
    }
    return message(
        QCoreApplication::translate("moltavo-cli", "«%1» non è un file regolare.").arg(path));
}

} // namespace

DecodedArguments decodeArguments(int argc, char *argv[])
{
    DecodedArguments arguments;
#ifdef Q_OS_WIN
    // Windows hands the command line over as UTF-16, which Qt reads as it is.
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    arguments.words = QCoreApplication::arguments();
#else
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString word = QFile::decodeName(bytes);
        if (QFile::encodeName(word) != bytes)
            arguments.undecodable.insert(word);
        arguments.words.append(word);
    }
#endif
    return arguments;
}

// A word reads as undecodable when any word of the same reading was: both could only be told
// apart by bytes that the program cannot keep.
std::optional<QString> refusedArgument(const Options &options, const QSet<QString> &undecodable)
{
    if (std::optional<QString> why =
            refusedExample(options.example, undecodable.contains(options.example)))
        return why;
    if (undecodable.contains(options.newName)) {
        return message(
            QCoreApplication::translate(
                "moltavo-cli",
                "il nuovo nome «%1» contiene byte che non formano testo: non è codificabile.")
                .arg(options.newName));
    }
    for (const QString &file : options.files) {
        if (std::optional<QString> why = refusedFile(file, undecodable.contains(file)))
            return why;
    }
    return std::nullopt;
}
