// SPDX-License-Identifier: MIT
// Identification and application on any names. The input holds NUL-separated parts: the
// example, the typed name, then further file names. Identification always gives a procedure of
// the promised shape; applied to the example it gives back the typed name. Application of any
// procedure, also one made of the raw parts, agrees with a plain reading of the steps. Every
// other reading of the pair gives back the typed name on the example too, renames no name
// outside its wider shape, and the learner's choice over the names gives back the typed name.

#include "fuzzcheck.h"
#include "applyprocedure.h"
#include "identifyprocedure.h"
#include "learnrenaming.h"
#include "reading.h"
#include "tokenizedname.h"

#include <QList>
#include <QLoggingCategory>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace {

// What applying the procedure must give, read straight from its steps.
std::optional<QString> expectedApplication(const TokenList &tokens, const Procedure &proc)
{
    QString result;
    for (const ProcedureStep &step : proc) {
        const int n = step.token;
        switch (step.kind) {
        case ProcedureStep::Kind::Text:
            result += step.text;
            break;
        case ProcedureStep::Kind::Token:
            if (n < 0 || n >= tokens.size())
                return std::nullopt;
            result += tokens.at(n);
            break;
        case ProcedureStep::Kind::Tail:
            if (n < 0 || n > tokens.size())
                return std::nullopt;
            for (qsizetype i = n; i < tokens.size(); ++i)
                result += tokens.at(i);
            break;
        default:
            fail("identification and the raw parts give copy steps only", describe(result));
        }
    }
    return result;
}

QString shown(const std::optional<QString> &name)
{
    return name ? describe(*name) : QStringLiteral("(failed)");
}

void checkApplication(const TokenizedName &file, const Procedure &proc)
{
    const std::optional<QString> applied = applyProcedure(file, proc);
    const std::optional<QString> expected = expectedApplication(file.tokens(), proc);
    if (applied != expected)
        fail("application follows the steps",
             describe(file, proc, shown(applied), shown(expected)));
}

Procedure checkIdentification(const TokenizedName &example, const QString &typedName)
{
    const Procedure proc = identifyProcedure(example, typedName);
    const TokenList &exampleTokens = example.tokens();
    const TokenList typedTokens = TokenizedName::splitName(typedName);
    const qsizetype m = exampleTokens.size();

    if (proc.isEmpty() || proc.last().kind != ProcedureStep::Kind::Tail)
        fail("the procedure ends with a tail step", describe(example, typedName, proc));
    const int tailStart = proc.last().token;
    if (tailStart < 0 || tailStart > m)
        fail("the tail start lies between 0 and the example's token count",
             describe(example, typedName, proc));

    QSet<int> named;
    for (qsizetype i = 0; i + 1 < proc.size(); ++i) {
        const ProcedureStep &step = proc.at(i);
        if (step.kind == ProcedureStep::Kind::Tail)
            fail("only the last step is a tail step", describe(example, typedName, proc, i));
        if (step.kind == ProcedureStep::Kind::Text) {
            if (step.text.isEmpty())
                fail("no step is empty", describe(example, typedName, proc));
            continue;
        }
        if (step.token < 0 || step.token > tailStart)
            fail("a token step of the head names a token at most the tail start",
                 describe(example, typedName, proc, i));
        if (named.contains(step.token))
            fail("no example token is named by two token steps",
                 describe(example, typedName, proc, i));
        named.insert(step.token);
    }

    const bool tailsDiffer =
        typedTokens.isEmpty() || m == 0 || typedTokens.last() != exampleTokens.last();
    if (tailsDiffer != (tailStart == m))
        fail("the tail start is the token count exactly when the last tokens differ",
             describe(example, typedName, proc));
    const std::optional<QString> rebuilt = applyProcedure(example, proc);
    if (rebuilt != typedName)
        fail("applied to the example the procedure gives back the typed name",
             describe(example, typedName, proc, shown(rebuilt)));
    checkApplication(example, proc);
    return proc;
}

// Any procedure at all: each part a step, its first character choosing the kind and the rest
// the text or the number.
Procedure procedureOf(const QStringList &parts)
{
    Procedure proc;
    for (const QString &part : parts) {
        const QString rest = part.mid(1);
        switch (part.isEmpty() ? 0 : part.at(0).unicode() % 3) {
        case 0:
            proc.append(ProcedureStep::literal(rest));
            break;
        case 1:
            proc.append(ProcedureStep::tokenAt(rest.toInt()));
            break;
        default:
            proc.append(ProcedureStep::tailFrom(rest.toInt()));
            break;
        }
    }
    return proc;
}

void checkReadings(const TokenizedName &example, const QString &typedName,
                   const QList<TokenizedName> &files)
{
    TokenList tokens;
    QString newName;
    for (const Reading &reading : readingsOf({example, typedName})) {
        if (!applyReading(reading, example.name(), 0, tokens, newName) || newName != typedName)
            fail("every reading gives back the typed name on the example",
                 describe(example, typedName, reading.procedure, describe(newName)));
        if (reading.shape.kind() == NameShape::Kind::Example)
            continue;
        for (const TokenizedName &file : files) {
            if (applyReading(reading, file.name(), 0, tokens, newName) &&
                !reading.shape.matches(file.name()))
                fail("a reading renames no name outside its shape",
                     describe(file, reading.procedure, describe(newName)));
        }
    }
    NameList names;
    for (const TokenizedName &file : files)
        names.append(file.name());
    const LearnedRenaming learned = learnRenaming(
        {{example, typedName}}, [&names](const NameShape &) { return &names; });
    if (learned.problem == LearnedRenaming::Problem::ExampleDoesNotFit)
        fail("one example always fits a reading", describe(example, typedName));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The trace of every identification would drown the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("moltavo.trace.debug=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    QStringList texts;
    for (const QByteArray &part : parts)
        texts.append(QString::fromUtf8(part));
    const TokenizedName example(texts.at(0));
    const QString typedName = texts.value(1);

    const Procedure proc = checkIdentification(example, typedName);

    QList<TokenizedName> files{example};
    for (qsizetype i = 2; i < texts.size(); ++i)
        files.append(TokenizedName(texts.at(i)));
    const Procedure rawProc = procedureOf(texts.mid(1));
    for (const TokenizedName &file : std::as_const(files)) {
        checkApplication(file, proc);
        checkApplication(file, rawProc);
    }
    checkReadings(example, typedName, files);
    return 0;
}
