// SPDX-License-Identifier: MIT
#include "planverdict.h"

bool operator==(const PlanVerdict &a, const PlanVerdict &b)
{
    return a.problem == b.problem && a.names == b.names && a.why == b.why && a.reason == b.reason;
}

QDebug operator<<(QDebug debug, const PlanVerdict &verdict)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "PlanVerdict(" << int(verdict.problem) << ", " << verdict.names << ", "
                    << int(verdict.why) << ", " << verdict.reason << ')';
    return debug;
}
