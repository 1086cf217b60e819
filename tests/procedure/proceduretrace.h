// SPDX-License-Identifier: MIT
#pragma once

#include "debugcapture.h"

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

// The line with which application announces a tail step.
inline QString tailLine(int start)
{
    return QStringLiteral("trovata una sequenza a partire da: ") + QString::number(start);
}
