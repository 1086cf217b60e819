// SPDX-License-Identifier: MIT
#include "nameshape.h"

#include "namepieces.h"

namespace {

bool isSeparator(QStringView token)
{
    // The token must not be empty. Separators are known by their first character alone.
    const QChar c = token.front();
    return c == u' ' || c == u'-' || c == u'_' || c == u'.';
}

// Fixed pieces stand where they are; each free part takes as little as lets the rest fit.
bool matchFrom(const QList<ShapePiece> &pieces, qsizetype piece, QStringView name, qsizetype at,
               QList<QStringView> &found)
{
    // The pieces must use up the name to its end; a match of its beginning is not enough.
    if (piece == pieces.size())
        return at == name.size();
    const ShapePiece &current = pieces.at(piece);
    if (current.kind == ShapePiece::Kind::Fixed) {
        return name.sliced(at).startsWith(current.text) &&
               matchFrom(pieces, piece + 1, name, at + current.text.size(), found);
    }
    // A number is taken whole, as in the example's own shape.
    if (current.kind == ShapePiece::Kind::Digits) {
        // No shorter run of digits is tried afterwards: a number followed by a fixed "0" does not
        // match "100", since the number has taken all three digits.
        qsizetype end = at;
        while (end < name.size() && isNameDigit(name[end]))
            ++end;
        if (end == at)
            return false;
        found.append(name.sliced(at, end - at));
        if (matchFrom(pieces, piece + 1, name, end, found))
            return true;
        // Taken off again, so that a failed attempt leaves `found` as it was for the caller's next
        // try.
        found.removeLast();
        return false;
    }
    // Starting at one character keeps a free part from being empty, and the shortest is tried
    // first: free, "-", free on "a-b-c" gives "a" and "b-c".
    for (qsizetype end = at + 1; end <= name.size(); ++end) {
        found.append(name.sliced(at, end - at));
        if (matchFrom(pieces, piece + 1, name, end, found))
            return true;
        found.removeLast();
    }
    return false;
}

} // namespace

NameShape NameShape::ofExample(const TokenizedName &example)
{
    NameShape shape;
    shape.m_example = example;
    return shape;
}

NameShape NameShape::words(const TokenizedName &example)
{
    // Keeps the whole example, as both shown() and hasWords() read its tokens.
    NameShape shape = ofExample(example);
    shape.m_kind = Kind::Words;
    return shape;
}

NameShape NameShape::extension(const QString &extension)
{
    NameShape shape;
    shape.m_kind = Kind::Extension;
    shape.m_text = extension;
    return shape;
}

NameShape NameShape::holding(const QString &text)
{
    NameShape shape;
    shape.m_kind = Kind::Holding;
    shape.m_text = text;
    return shape;
}

NameShape NameShape::parts(const QList<ShapePiece> &pieces)
{
    NameShape shape;
    shape.m_kind = Kind::Parts;
    shape.m_pieces = pieces;
    return shape;
}

QString NameShape::shown() const
{
    switch (m_kind) {
    case Kind::Example:
        return m_example.namePattern();
    case Kind::Words: {
        QString shown;
        const TokenList &tokens = m_example.tokens();
        // Separators stay and every other token becomes a star: the tokens "trip", "_" and "12"
        // are shown as "*_*".
        for (qsizetype i = 0; i < tokens.size(); ++i)
            shown += isSeparator(tokens.at(i)) ? tokens.at(i).toString() : QStringLiteral("*");
        return shown;
    }
    case Kind::Extension:
        return QStringLiteral("*.") + m_text;
    case Kind::Holding:
        return u'*' + m_text + u'*';
    case Kind::Parts:
        break;
    }
    QString shown;
    // Numbers and other free parts look alike here, though matchFrom() treats them differently.
    for (const ShapePiece &piece : m_pieces)
        shown += piece.kind == ShapePiece::Kind::Fixed ? piece.text : QStringLiteral("*");
    return shown;
}

bool NameShape::matches(QStringView name) const
{
    switch (m_kind) {
    case Kind::Example:
        // An example alone matches no name, not even its own.
        return false;
    case Kind::Words:
        return hasWords(name);
    case Kind::Extension: {
        const std::optional<qsizetype> dot = extensionDot(name);
        // The stored extension has no dot, and case does not count: "jpg" matches "a.JPG".
        return dot && name.sliced(*dot + 1).compare(m_text, Qt::CaseInsensitive) == 0;
    }
    case Kind::Holding:
        // Found only as whole words and numbers, so "old" does not match "golden", although the
        // shown pattern is "*old*".
        return !wholeOccurrences(name, m_text).isEmpty();
    case Kind::Parts:
        break;
    }
    return partsOf(name).has_value();
}

std::optional<QList<QStringView>> NameShape::partsOf(QStringView name) const
{
    QList<QStringView> found;
    // On success there is one view for each piece that is not fixed, in order. The views point
    // into the caller's text, which must outlive them. Other kinds of shape give nothing.
    if (m_kind != Kind::Parts || !matchFrom(m_pieces, 0, name, 0, found))
        return std::nullopt;
    return found;
}

// The example's separators in place, a word at each word and a number at each number.
bool NameShape::hasWords(QStringView name) const
{
    const TokenList tokens(name.toString());
    const TokenList &own = m_example.tokens();
    if (tokens.size() != own.size())
        return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        // Separators must be the very same, while other tokens need only agree on being a number
        // or not. The last test is needed because a separator is no number either and could pass
        // for a word. With tokens split at the separators, "trip-12" fits "day-7" but not "day_7"
        // or "day-x".
        if (isSeparator(own.at(i))
                ? tokens.at(i) != own.at(i)
                : own.isNumber(i) != tokens.isNumber(i) || isSeparator(tokens.at(i)))
            return false;
    }
    return true;
}

QDebug operator<<(QDebug debug, const NameShape &shape)
{
    // Gives the caller's stream its own spacing back after nospace().
    QDebugStateSaver saver(debug);
    debug.nospace() << "NameShape(" << shape.shown() << ')';
    return debug;
}
