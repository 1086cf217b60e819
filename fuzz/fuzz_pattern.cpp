// SPDX-License-Identifier: MIT
// The shape of any name: its pattern, built without fail, admits the name when read as a
// wildcard; the name has its own shape, whatever its numbers are (as long as they are digits),
// and the name's wildcard characters match literally. The input holds NUL-separated parts: the
// example, then other names, each of which has the example's shape exactly when it reads as
// the example's tokens, ignoring case, with a number wherever the example has one.

#include "fuzzcheck.h"
#include "patternfilter.h"
#include "tokenizedname.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <cstdint>

namespace {

bool isWildcardCharacter(QChar c)
{
    return c == u'*' || c == u'?' || c == u'[' || c == u']';
}

// The shape read token by token, a way apart from the filter's single pass.
bool hasShapeByTokens(const TokenList &example, const QString &name)
{
    const TokenList tokens(name);
    if (tokens.size() != example.size())
        return false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (example.isNumber(i) != tokens.isNumber(i))
            return false;
        if (!example.isNumber(i) && tokens.at(i).compare(example.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

void checkShape(const TokenizedName &example, const QString &name, const char *promise)
{
    const bool expected = hasShapeByTokens(example.tokens(), name);
    if (PatternFilter(example).matches(name) != expected)
        fail(promise, describe(example, name, expected));
}

// The pattern read as a wildcard, the way the directory filter reads one. A long pattern with
// many "*" can exceed the regular-expression engine's own limits on a long name: the engine
// then gives up, which says nothing of the pattern.
void checkWildcardAdmits(const QString &pattern, const QString &name)
{
    const QRegularExpression wildcard =
        QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    if (!wildcard.isValid())
        fail("the pattern is a valid wildcard expression",
             describe(pattern, wildcard.errorString()));
    const QRegularExpressionMatch match = wildcard.match(name);
    if (match.isValid() && !match.hasMatch())
        fail("the pattern, read as a wildcard, admits its name", describe(pattern, name));
}

// The name with each number replaced, or with each character of its other tokens that is
// one of the wildcard characters replaced.
QString replaced(const TokenList &tokens, QStringView number, bool wildcards)
{
    QString result;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.isNumber(i) && !number.isNull()) {
            result += number;
            continue;
        }
        for (const QChar c : tokens.at(i))
            result += wildcards && isWildcardCharacter(c) ? QChar(u'x') : c;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    const QString name = QString::fromUtf8(parts.at(0));
    const TokenizedName example(name);
    const TokenList &tokens = example.tokens();
    const PatternFilter filter(example);

    checkWildcardAdmits(example.namePattern(), name);
    if (!filter.matches(name))
        fail("a name has its own shape", describe(example));

    for (const QStringView number : {QStringView(u"7"), QStringView(u"1686835822123"),
                                     QStringView(u"\u0663\u0664")}) {
        const QString sibling = replaced(tokens, number, false);
        if (!filter.matches(sibling))
            fail("the shape leaves the numbers free", describe(example, sibling));
    }
    const QString lettered = replaced(tokens, u"n", false);
    if (lettered != name && filter.matches(lettered))
        fail("a number stands for digits only", describe(example, lettered));
    const QString plain = replaced(tokens, QStringView(), true);
    if (plain != name && filter.matches(plain))
        fail("wildcard characters of the name match literally", describe(example, plain));

    for (qsizetype i = 1; i < parts.size(); ++i)
        checkShape(example, QString::fromUtf8(parts.at(i)), "the filter reads the shape token by token");
    return 0;
}
