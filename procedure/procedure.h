// SPDX-License-Identifier: MIT
#pragma once

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QString>

// One step of a renaming: a piece of literal text, token N of the name it is applied to, or
// every token from N to the end (nothing when N is the token count).
struct ProcedureStep
{
    enum class Kind { Text, Token, Tail };

    Kind kind = Kind::Text;
    QString text; // of a Text step
    int token = 0;

    static ProcedureStep literal(const QString &text) { return {Kind::Text, text, 0}; }
    static ProcedureStep tokenAt(int n) { return {Kind::Token, {}, n}; }
    static ProcedureStep tailFrom(int n) { return {Kind::Tail, {}, n}; }

    // As the trace shows it: the text, "*N" or "**N".
    QString traced() const;

    friend bool operator==(const ProcedureStep &a, const ProcedureStep &b)
    {
        return a.kind == b.kind && a.text == b.text && a.token == b.token;
    }
    friend bool operator!=(const ProcedureStep &a, const ProcedureStep &b) { return !(a == b); }
};

// The steps in order; a learned procedure ends with one Tail step.
using Procedure = QList<ProcedureStep>;

QDebug operator<<(QDebug debug, const ProcedureStep &step);

Q_DECLARE_METATYPE(ProcedureStep)
