// SPDX-License-Identifier: MIT
#pragma once

#include "tokenizedname.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A piece of a shape made of parts: text that must stand there as it is, or a part of any
// text (at least one character) or of digits.
struct ShapePiece
{
    enum class Kind { Fixed, Text, Digits };

    Kind kind = Kind::Fixed;
    QString text; // of a Fixed piece

    friend bool operator==(const ShapePiece &a, const ShapePiece &b)
    {
        return a.kind == b.kind && a.text == b.text;
    }
};

// Which names a renaming is for. The example's own shape (its text, ignoring case, with its
// numbers free; PatternFilter tells it) or a wider one: the example's tokens with any words
// and numbers between its separators, any name with one extension, any name that holds one
// text as whole words, or a sequence of fixed text and free parts.
class NameShape
{
public:
    enum class Kind { Example, Words, Extension, Holding, Parts };

    NameShape() = default;
    static NameShape ofExample(const TokenizedName &example);
    static NameShape words(const TokenizedName &example);
    static NameShape extension(const QString &extension);
    static NameShape holding(const QString &text);
    static NameShape parts(const QList<ShapePiece> &pieces);

    Kind kind() const { return m_kind; }
    const TokenizedName &example() const { return m_example; }

    // As the user reads it: "*" at each free place.
    QString shown() const;

    // Whether a name has a wider shape; the example's own is told by PatternFilter.
    bool matches(QStringView name) const;
    // What a name has at the free places of a shape of parts, in order; nothing when the name
    // does not have the shape.
    std::optional<QList<QStringView>> partsOf(QStringView name) const;

    friend bool operator==(const NameShape &a, const NameShape &b)
    {
        return a.m_kind == b.m_kind && a.m_example.name() == b.m_example.name() &&
               a.m_text == b.m_text && a.m_pieces == b.m_pieces;
    }

private:
    bool hasWords(QStringView name) const;

    Kind m_kind = Kind::Example;
    TokenizedName m_example;
    QString m_text; // the extension, or the text held
    QList<ShapePiece> m_pieces;
};

QDebug operator<<(QDebug debug, const NameShape &shape);
