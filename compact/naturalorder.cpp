// SPDX-License-Identifier: MIT
#include "naturalorder.h"
#include "digitvalue.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isDigit(QChar c)
{
    return c.unicode() < 0x80 ? c >= u'0' && c <= u'9' : c.isDigit();
}

qsizetype digitRunEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && isDigit(text[from]))
        ++from;
    return from;
}

qsizetype skipZeros(QStringView text, qsizetype from, qsizetype end)
{
    while (from + 1 < end && digitValue(text[from]) == 0)
        ++from;
    return from;
}

// Two runs of digits by value: the longer without leading zeros is the larger.
int compareNumbers(QStringView a, QStringView b)
{
    const qsizetype aStart = skipZeros(a, 0, a.size());
    const qsizetype bStart = skipZeros(b, 0, b.size());
    const qsizetype aLength = a.size() - aStart;
    const qsizetype bLength = b.size() - bStart;
    if (aLength != bLength)
        return aLength < bLength ? -1 : 1;
    for (qsizetype i = 0; i < aLength; ++i) {
        const int x = digitValue(a[aStart + i]);
        const int y = digitValue(b[bStart + i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

bool naturallyBefore(QStringView a, QStringView b)
{
    // Up to their first difference the names agree, numbers and all: the comparison starts
    // there, or at the start of the number that holds it.
    const qsizetype differ =
        std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    // Two numbers of one length, as in most folders, differ where their digits first do.
    if (differ < a.size() && differ < b.size() && isAsciiDigit(a[differ]) &&
        isAsciiDigit(b[differ]) &&
        digitRunEnd(a, differ) - differ == digitRunEnd(b, differ) - differ)
        return a[differ] < b[differ];
    qsizetype i = differ;
    while (i > 0 && isDigit(a[i - 1]))
        --i;
    qsizetype j = i;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const qsizetype aEnd = digitRunEnd(a, i);
            const qsizetype bEnd = digitRunEnd(b, j);
            if (const int order = compareNumbers(a.sliced(i, aEnd - i), b.sliced(j, bEnd - j)))
                return order < 0;
            i = aEnd;
            j = bEnd;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return j < b.size();
    return a < b;
}
