// SPDX-License-Identifier: MIT
#pragma once

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QString>

// One step of a renaming. The first three kinds copy: a piece of literal text, token N of the
// name it is applied to, or every token from N to the end (nothing when N is the token count).
// The others rewrite what they copy: a number re-padded or shifted, a count of the files, a
// word in another letter case, a part of a name caught by a shape of parts, every occurrence
// of one text replaced, or the extension changed. Text steps hold their text; the others hold
// in `text` what they wrote on the example.
struct ProcedureStep
{
    enum class Kind {
        Text,
        Token,
        Tail,
        Number,
        Count,
        Cased,
        Part,
        Replace,
        Extension,
        CasedName
    };
    enum class LetterCase { Lower, Upper, Title };

    Kind kind = Kind::Text;
    QString text;
    int token = 0; // of a Token, Tail, Number or Cased step; the part of a Part step, which
                   // `width`, when set, re-pads as a number
    // Number: token N's value plus `offset`; Count: `offset` plus the file's place in the list;
    // Part: the part's value plus `offset`, when set. Each written with at least `width` digits.
    int width = 0;
    qint64 offset = 0;
    LetterCase letterCase = LetterCase::Lower;
    // Replace: every occurrence of `text` becomes `replacement`. Extension: the new extension,
    // without its dot; empty drops it. CasedName: the name before its extension in `letterCase`,
    // the extension (`text`, as on the example) kept.
    QString replacement;

    static ProcedureStep literal(const QString &text) { return make(Kind::Text, text, 0); }
    static ProcedureStep tokenAt(int n) { return make(Kind::Token, {}, n); }
    static ProcedureStep tailFrom(int n) { return make(Kind::Tail, {}, n); }
    static ProcedureStep number(int n, int width, qint64 offset, const QString &written)
    {
        ProcedureStep step = make(Kind::Number, written, n);
        step.width = width;
        step.offset = offset;
        return step;
    }
    static ProcedureStep count(qint64 first, int width, const QString &written)
    {
        ProcedureStep step = make(Kind::Count, written, 0);
        step.width = width;
        step.offset = first;
        return step;
    }
    static ProcedureStep cased(int n, LetterCase letterCase, const QString &written)
    {
        ProcedureStep step = make(Kind::Cased, written, n);
        step.letterCase = letterCase;
        return step;
    }
    static ProcedureStep part(int n, const QString &written)
    {
        return make(Kind::Part, written, n);
    }
    static ProcedureStep replace(const QString &from, const QString &to)
    {
        ProcedureStep step = make(Kind::Replace, from, 0);
        step.replacement = to;
        return step;
    }
    static ProcedureStep extension(const QString &from, const QString &to)
    {
        ProcedureStep step = make(Kind::Extension, from, 0);
        step.replacement = to;
        return step;
    }
    static ProcedureStep casedName(LetterCase letterCase, const QString &extension)
    {
        ProcedureStep step = make(Kind::CasedName, extension, 0);
        step.letterCase = letterCase;
        return step;
    }

    // As the trace shows it: the text, "*N", "**N", or a line of its own for each other kind.
    QString traced() const;

    friend bool operator==(const ProcedureStep &a, const ProcedureStep &b)
    {
        return a.kind == b.kind && a.text == b.text && a.token == b.token && a.width == b.width &&
               a.offset == b.offset && a.letterCase == b.letterCase &&
               a.replacement == b.replacement;
    }
    friend bool operator!=(const ProcedureStep &a, const ProcedureStep &b) { return !(a == b); }

private:
    static ProcedureStep make(Kind kind, const QString &text, int token)
    {
        ProcedureStep step;
        step.kind = kind;
        step.text = text;
        step.token = token;
        return step;
    }
};

// The steps in order; a procedure learned from tokens ends with one Tail step.
using Procedure = QList<ProcedureStep>;

QDebug operator<<(QDebug debug, const ProcedureStep &step);

Q_DECLARE_METATYPE(ProcedureStep)
