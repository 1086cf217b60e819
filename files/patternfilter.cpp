// SPDX-License-Identifier: MIT
#include "patternfilter.h"

namespace {

char16_t lower(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

// Two texts of one length, ignoring case: ASCII characters without look-up, the rest by
// Unicode case folding, as a case-insensitive wildcard would compare them.
bool equalIgnoringCase(QStringView a, QStringView b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80) {
            // Folded from the character's start, not from the middle of a surrogate pair.
            const qsizetype from = i > 0 && a[i - 1].isHighSurrogate() ? i - 1 : i;
            return a.sliced(from).compare(b.sliced(from), Qt::CaseInsensitive) == 0;
        }
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

qsizetype digitRunLength(QStringView name, qsizetype from)
{
    qsizetype end = from;
    while (end < name.size() && isNameDigit(name[end]))
        ++end;
    return end - from;
}

} // namespace

PatternFilter::PatternFilter(const TokenizedName &example) : m_pieces(1)
{
    const TokenList &tokens = example.tokens();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.isNumber(i))
            m_pieces.emplace_back();
        else
            m_pieces.back() += tokens.at(i);
    }
}

// One pass, without going back: each number place takes the whole digit run it meets, and the
// next piece must follow it at once.
bool PatternFilter::matches(QStringView name) const
{
    qsizetype at = 0;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (i > 0) {
            const qsizetype digits = digitRunLength(name, at);
            if (digits == 0)
                return false;
            at += digits;
        }
        const QString &piece = m_pieces[i];
        if (name.size() - at < piece.size() || !equalIgnoringCase(name.sliced(at, piece.size()), piece))
            return false;
        at += piece.size();
    }
    return at == name.size();
}
