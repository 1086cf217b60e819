// SPDX-License-Identifier: MIT
#include "recoverymessages.h"

#include "console.h"
#include "usermessage.h"

// Passes each report, in the given order, through describe() and on to writeMessage().
void writeRecoveryReports(const std::vector<RecoveryReport> &reports)
{
    for (const RecoveryReport &report : reports)
        writeMessage(describe(report), QStringLiteral("moltavo-cli: "));
}
