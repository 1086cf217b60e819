// SPDX-License-Identifier: MIT
#include "visiblename.h"

namespace {

bool isBidirectionalControl(char16_t unit)
{
    return unit == 0x061c || unit == 0x200e || unit == 0x200f ||
           (unit >= 0x202a && unit <= 0x202e) || (unit >= 0x2066 && unit <= 0x2069);
}

} // namespace

QString visibleName(QStringView name)
{
    QString shown;
    // Only a first estimate: a bracketed code such as "[U+202E]" takes eight units for one.
    shown.reserve(name.size());
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        // The pictures follow the control codes in order, so 0x0a becomes 0x240a; 0x7f has its own
        // at 0x2421.
        if (unit < 0x20)
            shown += QChar(0x2400 + unit);
        else if (unit == 0x7f)
            shown += QChar(0x2421);
        else if (isBidirectionalControl(unit))
            shown += QStringLiteral("[U+%1]").arg(unit, 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}
