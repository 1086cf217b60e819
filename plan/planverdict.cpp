// SPDX-License-Identifier: MIT
#include "planverdict.h"

// Compares verdicts field by field and prints them for debugging; a field added to the struct has
// to be added to both.
bool operator==(const PlanVerdict &a, const PlanVerdict &b)
{
    return a.problem == b.problem && a.names == b.names && a.why == b.why &&
           a.oldName == b.oldName && a.newName == b.newName && a.directory == b.directory &&
           a.reason == b.reason;
}

QDebug operator<<(QDebug debug, const PlanVerdict &verdict)
{
    QDebugStateSaver saver(debug);
    // Problem and cause appear as their numbers, so EmptyName reads as 5.
    debug.nospace() << "PlanVerdict(" << int(verdict.problem) << ", " << verdict.names << ", "
                    << int(verdict.why) << ", " << verdict.oldName << " → " << verdict.newName
                    << ", " << verdict.directory << ", " << verdict.reason << ')';
    return debug;
}
