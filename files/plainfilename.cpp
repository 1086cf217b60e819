// SPDX-License-Identifier: MIT
#include "plainfilename.h"

bool isPlainFileName(QStringView name)
{
    // The system would cut a name at its first NUL and see another name.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)))
        return false;
    return !name.contains(u'/');
}
