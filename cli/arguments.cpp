// SPDX-License-Identifier: MIT
#include "arguments.h"

#include "givenpath.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Turns argv into words, noting those whose bytes are lost in decoding, and explains the first
// argument that cannot be used. decodeArguments comes first; its undecodable set then goes to
// refusedArgument, together with the options parsed from the words. Each path passes through
// refused, with the wording that fits its role. Nothing is printed here: the caller gets the text,
// or nullopt when all is well.
QString message(const QString &why)
{
    return QStringLiteral("moltavo-cli: %1").arg(why);
}

// What to say of a path that cannot be renamed, for each reason; "%1" is the path.
struct Refusals
{
    const char *undecodable;
    const char *missing;
    const char *directory;
    const char *notRegular;
};

// The values are matched by position, so their order must follow the fields of Refusals. The macro
// only marks the texts; refused translates them when called, under the same context.
constexpr Refusals exampleRefusals{
    QT_TRANSLATE_NOOP("moltavo-cli", "il nome del file d'esempio «%1» non è codificabile."),
    QT_TRANSLATE_NOOP("moltavo-cli", "il file d'esempio «%1» non esiste."),
    QT_TRANSLATE_NOOP("moltavo-cli", "il file d'esempio «%1» è una cartella."),
    QT_TRANSLATE_NOOP("moltavo-cli", "il file d'esempio «%1» non è un file regolare."),
};

constexpr Refusals fileRefusals{
    QT_TRANSLATE_NOOP("moltavo-cli", "il nome del file «%1» non è codificabile."),
    QT_TRANSLATE_NOOP("moltavo-cli", "il file «%1» non esiste."),
    QT_TRANSLATE_NOOP("moltavo-cli", "«%1» è una cartella, non un file."),
    QT_TRANSLATE_NOOP("moltavo-cli", "«%1» non è un file regolare."),
};

std::optional<QString> refused(const QString &path, bool undecodable, const Refusals &refusals)
{
    const char *why = refusals.undecodable;
    // An undecodable path is never looked up on disk: the altered name could belong to another
    // file.
    if (!undecodable) {
        switch (pathKind(path)) {
        case PathKind::RegularFile:
            return std::nullopt;
        case PathKind::Missing:
            why = refusals.missing;
            break;
        case PathKind::Directory:
            why = refusals.directory;
            break;
        case PathKind::Other:
            why = refusals.notRegular;
            break;
        }
    }
    return message(QCoreApplication::translate("moltavo-cli", why).arg(path));
}

} // namespace

DecodedArguments decodeArguments(int argc, char *argv[])
{
    DecodedArguments arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString word = QFile::decodeName(bytes);
        // In a UTF-8 locale the byte FF decodes to U+FFFD, which encodes back as EF BF BD: the
        // bytes differ, so the word is recorded.
        if (QFile::encodeName(word) != bytes)
            arguments.undecodable.insert(word);
        arguments.words.append(word);
    }
    return arguments;
}

// A word reads as undecodable when any word of the same reading was: both could only be told
// apart by bytes that the program cannot keep.
std::optional<QString> refusedArgument(const Options &options, const QSet<QString> &undecodable)
{
    if (std::optional<QString> why =
            refused(options.example, undecodable.contains(options.example), exampleRefusals))
        return why;
    // A new name is only checked for its bytes, since it need not exist yet.
    if (undecodable.contains(options.newName)) {
        return message(
            QCoreApplication::translate(
                "moltavo-cli",
                "il nuovo nome «%1» contiene byte che non formano testo: non è codificabile.")
                .arg(options.newName));
    }
    for (const auto &[old, newName] : options.moreExamples) {
        if (std::optional<QString> why = refused(old, undecodable.contains(old), exampleRefusals))
            return why;
        if (undecodable.contains(newName)) {
            return message(
                QCoreApplication::translate(
                    "moltavo-cli",
                    "il nuovo nome «%1» contiene byte che non formano testo: non è codificabile.")
                    .arg(newName));
        }
    }
    // Comes last, so a fault in an example or new name is reported first; an empty list passes.
    for (const QString &file : options.files) {
        if (std::optional<QString> why = refused(file, undecodable.contains(file), fileRefusals))
            return why;
    }
    return std::nullopt;
}
