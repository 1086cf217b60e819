// SPDX-License-Identifier: MIT
#pragma once

#include "debugcapture.h"
#include "procedure.h"

#include <QString>
#include <QStringList>

// The lines with which identification traces a procedure whose steps hold only printable
// characters other than '"' and '\', which QDebug quotes without escaping.
inline QStringList procedureTrace(const QStringList &proc)
{
    QStringList lines{QStringLiteral("contenuto di proc:")};
    for (const QString &step : proc)
        lines.append(u'"' + step + u'"');
    lines.append(QStringLiteral("--------------\n"));
    return lines;
}

inline QStringList procedureTraceOf(const Procedure &proc)
{
    QStringList steps;
    for (const ProcedureStep &step : proc)
        steps.append(step.traced());
    return procedureTrace(steps);
}

// Steps written as the trace shows them, for tables: "*N" is token N, "**N" the tail from N,
// anything else literal text.
inline Procedure steps(const QStringList &written)
{
    Procedure proc;
    for (const QString &step : written) {
        const bool tail = step.startsWith(QStringLiteral("**"));
        bool isNumber = false;
        const int n = QStringView(step).mid(tail ? 2 : 1).toInt(&isNumber);
        if (!step.startsWith(u'*') || !isNumber)
            proc.append(ProcedureStep::literal(step));
        else
            proc.append(tail ? ProcedureStep::tailFrom(n) : ProcedureStep::tokenAt(n));
    }
    return proc;
}

// The line with which application announces a tail step.
inline QString tailLine(int start)
{
    return QStringLiteral("trovata una sequenza a partire da: ") + QString::number(start);
}
