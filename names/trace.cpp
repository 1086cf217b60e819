// SPDX-License-Identifier: MIT
#include "trace.h"

// Hands a finished line to Qt's message handler, asking the category first because
// qt_message_output() does not consult it.
Q_LOGGING_CATEGORY(moltavoTrace, "moltavo.trace")

void traceLine(const QString &line)
{
    if (!traceEnabled())
        return;
    const QMessageLogContext context(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC,
                                     moltavoTrace().categoryName());
    qt_message_output(QtDebugMsg, context, line);
}
