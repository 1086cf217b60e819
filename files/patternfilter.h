#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Tells the names that a wildcard pattern matches, ignoring case, exactly as the directory
// filter would.
class PatternFilter
{
public:
    explicit PatternFilter(const QString &pattern);

    bool matches(QStringView name) const;

private:
    bool matchesAscii(QStringView name) const;

    QRegularExpression m_expression;
    // The literal pieces between the "*"s, when the pattern is ASCII and has no other
    // wildcard syntax than "*" and one-character sets: ASCII names are then matched without
    // the regular-expression engine, whose answer for them is the same.
    std::optional<std::vector<QString>> m_pieces;
};
