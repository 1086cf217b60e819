// SPDX-License-Identifier: MIT
#include "plainfilename.h"

bool isPlainFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    // One pass, as every name of a batch is asked: the system would cut a name at its first
    // NUL and see another name.
    for (const QChar unit : name) {
        if (unit == u'/' || unit.isNull())
            return false;
    }
    return true;
}
