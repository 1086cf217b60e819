// SPDX-License-Identifier: MIT
#pragma once

#include <QDebug>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A digit as the tokenizer reads it: a character that Unicode counts as a decimal digit, one
// UTF-16 unit at a time. Most names are ASCII, whose digits need no look-up in the tables.
inline bool isNameDigit(QChar c)
{
    return c.unicode() < 0x80 ? c >= u'0' && c <= u'9' : c.isDigit();
}

// The tokens of one name: maximal runs of digits, of separators (" -_.") or of other
// characters. The tokens are views into the text, which the list keeps alive.
class TokenList
{
public:
    // Punctuation (",", "(", "&"…) belongs to the word it touches, or stands apart as a token
    // of its own kind: "Smith," is one token or two.
    enum class Punctuation { InWords, Apart };

    TokenList() = default;
    explicit TokenList(const QString &text, Punctuation punctuation = Punctuation::InWords);

    // Splits another text, keeping the memory already taken: one list can serve many names.
    void assign(QStringView text);

    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }
    QStringView at(qsizetype i) const;
    QStringView operator[](qsizetype i) const { return at(i); }
    QStringView last() const { return at(size() - 1); }
    // Whether the i-th token is a number: a run of digits, whatever its length.
    bool isNumber(qsizetype i) const { return isNameDigit(at(i).front()); }

    // The tokens from the i-th to the end, as one piece of the text.
    QStringView from(qsizetype i) const;

    QStringList toStringList() const;

    friend bool operator==(const TokenList &a, const TokenList &b);
    friend bool operator!=(const TokenList &a, const TokenList &b) { return !(a == b); }

private:
    void split();

    QString m_text;
    std::vector<int> m_ends;
    Punctuation m_punctuation = Punctuation::InWords;
};

QDebug operator<<(QDebug debug, const TokenList &tokens);
