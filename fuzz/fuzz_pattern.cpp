// The pattern of any name: built without fail, it matches that name in the wildcard matching
// of the directory filter, its numbers are free and its other characters are literal.

#include "fuzzcheck.h"
#include "patternfilter.h"
#include "tokenizedname.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>

#include <cstdint>

namespace {

bool isWildcardCharacter(QChar c)
{
    return c == u'*' || c == u'?' || c == u'[' || c == u']';
}

bool readsAsInt(QStringView token)
{
    bool ok = false;
    static_cast<void>(token.toInt(&ok, 10));
    return ok;
}

// The ways the pattern meets a name: QDir's own name filter, the regular expression that QDir
// builds from it, the one built from the same wildcards, and the collection's own filter.
void checkMatches(const QString &pattern, const QString &name, bool expected, const char *promise)
{
    if (QDir::match(QStringList{pattern}, name) != expected)
        fail(promise, describe("QDir::match", pattern, name));

    const QRegularExpression asQDir(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
    if (!asQDir.isValid())
        fail("the pattern is a valid wildcard expression", describe(pattern, asQDir.errorString()));
    const QRegularExpressionMatch match = asQDir.match(name);
    const bool whole =
        match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == name.size();
    if (whole != expected)
        fail(promise, describe("wildcardToRegularExpression", pattern, name, match));

    const QRegularExpression asCollection =
        QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    if (asCollection.match(name).hasMatch() != expected)
        fail(promise, describe("fromWildcard", pattern, name));
    if (PatternFilter(pattern).matches(name) != expected)
        fail(promise, describe("PatternFilter", pattern, name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TokenizedName record(name);
    const QString pattern = record.namePattern();

    checkMatches(pattern, name, true, "the pattern of a name matches the name");

    // A sibling: every number replaced by another.
    QString sibling;
    bool hasWildcardCharacter = false;
    const TokenList &tokens = record.tokens();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QStringView token = tokens.at(i);
        sibling += readsAsInt(token) ? QStringView(u"7") : token;
        for (const QChar c : token)
            hasWildcardCharacter = hasWildcardCharacter || isWildcardCharacter(c);
    }
    checkMatches(pattern, sibling, true, "the pattern leaves the numbers free");

    // The name with its wildcard characters replaced: they are matched literally, so it must
    // not match any more.
    if (hasWildcardCharacter) {
        QString plain = name;
        for (QChar &c : plain) {
            if (isWildcardCharacter(c))
                c = u'x';
        }
        checkMatches(pattern, plain, false, "wildcard characters of the name match literally");
    }
    return 0;
}
