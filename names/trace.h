// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// The diagnostic trace goes to the debug output. Loops over many files ask first, so that a
// front end that switches the debug output off does not pay for formatting lines it drops.
inline bool traceEnabled()
{
    return QLoggingCategory::defaultCategory()->isDebugEnabled();
}
