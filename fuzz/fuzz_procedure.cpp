// SPDX-License-Identifier: MIT
// Identification and application on any names. The input holds NUL-separated parts: the
// example, the typed name, then further file names. Identification always gives a procedure of
// the promised shape; applied to the example it gives back the typed name, unless a typed token
// begins with "*" (the step format reads it as a reference). Application of any procedure, also
// one made of the raw parts, agrees with a plain reading of the step format.

#include "fuzzcheck.h"
#include "applyprocedure.h"
#include "identifyprocedure.h"
#include "tokenizedname.h"

#include <QList>
#include <QLoggingCategory>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace {

// What applying the procedure must give, read straight from the step format.
std::optional<QString> expectedApplication(const TokenList &tokens, const QStringList &proc)
{
    QString result;
    for (const QString &step : proc) {
        if (!step.startsWith(u'*')) {
            result += step;
            continue;
        }
        QString reference = step.mid(1);
        const bool tail = reference.startsWith(u'*');
        if (tail)
            reference.remove(0, 1);
        const int n = reference.toInt(nullptr, 10);
        if (n < 0 || n > tokens.size() || (!tail && n == tokens.size()))
            return std::nullopt;
        if (tail) {
            for (qsizetype i = n; i < tokens.size(); ++i)
                result += tokens.at(i);
        } else {
            result += tokens.at(n);
        }
    }
    return result;
}

QString shown(const std::optional<QString> &name)
{
    return name ? describe(*name) : QStringLiteral("(failed)");
}

void checkApplication(const TokenizedName &file, const QStringList &proc)
{
    const std::optional<QString> applied = applyProcedure(file, proc);
    const std::optional<QString> expected = expectedApplication(file.tokens(), proc);
    if (applied != expected)
        fail("application follows the step format",
             describe(file, proc, shown(applied), shown(expected)));
}

// A reference step as identification writes it: the stars, then a number in canonical form.
std::optional<int> referenceNumber(const QString &step, qsizetype stars)
{
    bool ok = false;
    const int n = step.mid(stars).toInt(&ok, 10);
    if (!ok || n < 0 || step.mid(stars) != QString::number(n))
        return std::nullopt;
    return n;
}

QStringList checkIdentification(const TokenizedName &example, const QString &typedName)
{
    const QStringList proc = identifyProcedure(example, typedName);
    const TokenList &exampleTokens = example.tokens();
    const TokenList typedTokens = TokenizedName::splitName(typedName);
    const qsizetype m = exampleTokens.size();

    QSet<QString> starredTokens; // typed tokens that begin with "*" stay literal as typed
    for (qsizetype j = 0; j < typedTokens.size(); ++j) {
        if (typedTokens.at(j).startsWith(u'*'))
            starredTokens.insert(typedTokens.at(j).toString());
    }

    if (proc.isEmpty() || !proc.last().startsWith(QStringLiteral("**")))
        fail("the procedure ends with a tail step", describe(example, typedName, proc));
    const std::optional<int> tailStart = referenceNumber(proc.last(), 2);
    if (!tailStart || *tailStart > m)
        fail("the tail start lies between 0 and the example's token count",
             describe(example, typedName, proc));

    QSet<int> named;
    for (qsizetype i = 0; i + 1 < proc.size(); ++i) {
        const QString &step = proc.at(i);
        if (step.isEmpty())
            fail("no step is empty", describe(example, typedName, proc));
        if (!step.startsWith(u'*'))
            continue;
        if (starredTokens.contains(step))
            continue;
        const std::optional<int> k = referenceNumber(step, 1);
        if (!k)
            fail("a head step that begins with \"*\" is a token step or a typed token",
                 describe(example, typedName, proc, i));
        if (*k > *tailStart)
            fail("a token step of the head names a token at most the tail start",
                 describe(example, typedName, proc, i));
        if (named.contains(*k))
            fail("no example token is named by two token steps",
                 describe(example, typedName, proc, i));
        named.insert(*k);
    }

    const std::optional<QString> rebuilt = applyProcedure(example, proc);
    if (starredTokens.isEmpty()) {
        const bool tailsDiffer =
            typedTokens.isEmpty() || m == 0 || typedTokens.last() != exampleTokens.last();
        if (tailsDiffer != (*tailStart == m))
            fail("the tail start is the token count exactly when the last tokens differ",
                 describe(example, typedName, proc));
        if (rebuilt != typedName)
            fail("applied to the example the procedure gives back the typed name",
                 describe(example, typedName, proc, shown(rebuilt)));
    }
    checkApplication(example, proc);
    return proc;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The trace of every identification would drown the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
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

    const QStringList proc = checkIdentification(example, typedName);

    QList<TokenizedName> files{example};
    for (qsizetype i = 2; i < texts.size(); ++i)
        files.append(TokenizedName(texts.at(i)));
    const QStringList rawProc = texts.mid(1);
    for (const TokenizedName &file : std::as_const(files)) {
        checkApplication(file, proc);
        checkApplication(file, rawProc);
    }
    return 0;
}
