// SPDX-License-Identifier: MIT
#include "tokenlist.h"

namespace {

// Cuts a text into maximal runs of characters of one class. A list stores the text and the end
// offset of each token, and a token begins where the one before it ends, so text and offsets must
// change together. The constructor and assign() both finish in split(), which appends offsets and
// therefore needs to start with none.
enum class TokenClass { Digit, Separator, Punctuation, Other };

TokenClass classOf(QChar c, TokenList::Punctuation punctuation)
{
    if (isNameDigit(c))
        return TokenClass::Digit;
    // Tested before punctuation, because Unicode counts "-", "_" and "." as punctuation too.
    if (c == u' ' || c == u'-' || c == u'_' || c == u'.')
        return TokenClass::Separator;
    if (punctuation == TokenList::Punctuation::Apart && (c.isPunct() || c.isSymbol()))
        return TokenClass::Punctuation;
    return TokenClass::Other;
}

} // namespace

TokenList::TokenList(const QString &text, Punctuation punctuation)
    : m_text(text), m_punctuation(punctuation)
{
    split();
}

void TokenList::assign(QStringView text)
{
    m_text.resize(0);
    m_text.append(text);
    m_ends.clear();
    split();
}

void TokenList::split()
{
    const QString &text = m_text;
    if (text.isEmpty())
        return;
    TokenClass previous = classOf(text.at(0), m_punctuation);
    for (qsizetype i = 1; i < text.size(); ++i) {
        const TokenClass current = classOf(text.at(i), m_punctuation);
        // "ab12.txt" gets the ends 2, 4, 5 and 8.
        if (current != previous) {
            m_ends.push_back(int(i));
            previous = current;
        }
    }
    m_ends.push_back(int(text.size()));
}

QStringView TokenList::at(qsizetype i) const
{
    const int begin = i == 0 ? 0 : m_ends[size_t(i - 1)];
    return QStringView(m_text).mid(begin, m_ends[size_t(i)] - begin);
}

QStringView TokenList::from(qsizetype i) const
{
    const int begin = i == 0 ? 0 : m_ends[size_t(i - 1)];
    return QStringView(m_text).mid(begin);
}

QStringList TokenList::toStringList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(at(i).toString());
    return list;
}

bool operator==(const TokenList &a, const TokenList &b)
{
    // The same text can split differently: "Smith," ends at 6, or at 5 and 6 with punctuation
    // apart.
    return a.m_text == b.m_text && a.m_ends == b.m_ends;
}

QDebug operator<<(QDebug debug, const TokenList &tokens)
{
    return debug << tokens.toStringList();
}
