// SPDX-License-Identifier: MIT
#include "numbertext.h"

#include "digitvalue.h"

namespace {

// Converts digit runs to values and writes numbers padded with zeros; reading and re-padding both
// drop leading zeros first, so those never count towards the digit limit or the width.
constexpr qsizetype mostDigits = 18;

QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype zeros = 0;
    // The last digit stays even when it is zero: "000" gives "0".
    while (zeros + 1 < digits.size() && digitValue(digits[zeros]) == 0)
        ++zeros;
    return digits.sliced(zeros);
}

void appendZeros(QString &name, qsizetype count)
{
    for (; count > 0; --count)
        name += u'0';
}

} // namespace

std::optional<qint64> numberValue(QStringView digits)
{
    const QStringView significant = withoutLeadingZeros(digits);
    // Eighteen digits stay below 10^18, so the loop below cannot overflow qint64.
    if (significant.isEmpty() || significant.size() > mostDigits)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : significant) {
        const int digit = digitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool hasLeadingZero(QStringView digits)
{
    return digits.size() > 1 && digitValue(digits.front()) == 0;
}

void appendRepadded(QString &name, QStringView digits, int width)
{
    const QStringView significant = withoutLeadingZeros(digits);
    // "007" at width 2 gives "07"; a negative count adds nothing.
    appendZeros(name, width - significant.size());
    name += significant;
}

bool appendNumber(QString &name, qint64 value, int width)
{
    if (value < 0)
        return false;
    char16_t written[20];
    int length = 0;
    // Digits come out last first; testing afterwards lets 0 still write one digit.
    do {
        written[length++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    appendZeros(name, width - length);
    while (length > 0)
        name += QChar(written[--length]);
    return true;
}
