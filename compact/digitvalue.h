// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>

// A digit's value, or -1 for a character that is none: ASCII digits, as most names have, without
// a look into Unicode's tables.
inline int digitValue(QChar c)
{
    if (c.unicode() < 0x80)
        return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
    return c.digitValue();
}
