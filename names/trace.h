// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// The diagnostic trace, in a category of its own ("moltavo.trace"): Qt's logging rules switch
// it, and its lines read as they always have (each front end leaves the category's name out).
Q_DECLARE_LOGGING_CATEGORY(moltavoTrace)

// Loops over many files ask first, so that a front end that switches the trace off does not
// pay for formatting lines it drops.
inline bool traceEnabled()
{
    return moltavoTrace().isDebugEnabled();
}

// Writes a line made beforehand, as qCDebug would write it: loops that trace every file make
// their line once rather than format it anew for each.
void traceLine(const QString &line);
