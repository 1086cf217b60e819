#include "patternfilter.h"

namespace {

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char16_t lower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

bool equalIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Where the piece first occurs in the text, ignoring case, or -1.
qsizetype findIgnoringCase(QStringView text, QStringView piece)
{
    for (qsizetype at = 0; at + piece.size() <= text.size(); ++at) {
        if (equalIgnoringCase(text.sliced(at, piece.size()), piece))
            return at;
    }
    return -1;
}

// The pattern's literal pieces between "*"s, or nothing when it holds other syntax.
std::optional<std::vector<QString>> literalPieces(const QString &pattern)
{
    if (!isAscii(pattern))
        return std::nullopt;
    std::vector<QString> pieces(1);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'*') {
            pieces.emplace_back();
        } else if (c == u'[') {
            // Only a set of one character, which stands for that character.
            if (i + 2 >= pattern.size() || pattern.at(i + 2) != u']' || pattern.at(i + 1) == u'!'
                || pattern.at(i + 1) == u'^' || pattern.at(i + 1) == u'\\')
                return std::nullopt;
            pieces.back() += pattern.at(i + 1);
            i += 2;
        } else if (c == u'?' || c == u']' || c == u'\\' || c == u'/') {
            return std::nullopt;
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

} // namespace

PatternFilter::PatternFilter(const QString &pattern)
    : m_expression(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive)),
      m_pieces(literalPieces(pattern))
{
}

bool PatternFilter::matches(QStringView name) const
{
    if (m_pieces && isAscii(name))
        return matchesAscii(name);
    return m_expression.match(name.toString()).hasMatch();
}

bool PatternFilter::matchesAscii(QStringView name) const
{
    const std::vector<QString> &pieces = *m_pieces;
    const QString &first = pieces.front();
    if (pieces.size() == 1)
        return equalIgnoringCase(name, first);
    const QString &last = pieces.back();
    if (name.size() < first.size() + last.size()
        || !equalIgnoringCase(name.first(first.size()), first)
        || !equalIgnoringCase(name.last(last.size()), last))
        return false;
    // Each piece between takes its first place after the one before: if any placement fits,
    // that one does.
    QStringView rest = name.sliced(first.size(), name.size() - first.size() - last.size());
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        const qsizetype at = findIgnoringCase(rest, pieces[i]);
        if (at < 0)
            return false;
        rest = rest.sliced(at + pieces[i].size());
    }
    return true;
}
