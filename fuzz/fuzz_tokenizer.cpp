// SPDX-License-Identifier: MIT
// The tokenizer on any text: the tokens give back the text exactly, none is empty, each holds
// characters of one class and neighbours differ in class.

#include "fuzzcheck.h"
#include "tokenizedname.h"

#include <QString>

#include <cstdint>
#include <cstring>

namespace {

enum class CharClass { Digit, Separator, Other };

// Worked out here again rather than taken from the tokenizer, so that the two can disagree.
CharClass classOf(QChar c)
{
    if (c.isDigit())
        return CharClass::Digit;
    if (c == u' ' || c == u'-' || c == u'_' || c == u'.')
        return CharClass::Separator;
    return CharClass::Other;
}

void checkTokens(const QString &name)
{
    const TokenList tokens = TokenizedName::splitName(name);
    QString joined;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QStringView token = tokens.at(i);
        if (token.isEmpty())
            fail("no token is empty", describe(name, i));
        const CharClass tokenClass = classOf(token.front());
        for (const QChar c : token) {
            if (classOf(c) != tokenClass)
                fail("a token holds characters of one class", describe(name, i, token));
        }
        if (i > 0 && classOf(tokens.at(i - 1).front()) == tokenClass)
            fail("neighbouring tokens differ in class", describe(name, i, tokens));
        if (tokens.from(i) != QStringView(name).mid(joined.size()))
            fail("the tokens from i on are the rest of the name", describe(name, i, tokens));
        joined += token;
    }
    if (joined != name)
        fail("the tokens give back the name", describe(name, tokens));

    const TokenizedName record(name);
    if (record.name() != name || record.tokens() != tokens)
        fail("a record holds its name and the name's tokens", describe(name, record));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkTokens(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));

    // The same bytes read as UTF-16 reach lone surrogate halves too, which decoding UTF-8
    // never gives.
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size_t(units.size()) * sizeof(QChar));
    checkTokens(units);
    return 0;
}
