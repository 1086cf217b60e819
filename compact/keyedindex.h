// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// A name's place in a list, with the key it is sorted by: the next six of its code units,
// four packed in one word and two in another, so that comparing keys compares the units.
struct KeyedIndex
{
    quint64 high;
    quint32 low;
    quint32 index;

    bool operator<(const KeyedIndex &other) const
    {
        return high != other.high ? high < other.high : low < other.low;
    }
    bool sameKey(const KeyedIndex &other) const { return high == other.high && low == other.low; }
};

// Sorts by key, using `scratch` (room for as many entries) as it likes. Long ranges go by
// radix, a byte of the key at a time, skipping the bytes every key shares.
void sortByKey(KeyedIndex *begin, KeyedIndex *end, KeyedIndex *scratch);
