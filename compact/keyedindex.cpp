// SPDX-License-Identifier: MIT
#include "keyedindex.h"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The key read as twelve bytes, the least significant first: the low word, then the high.
constexpr int keyBytes = 12;

bool inLowWord(int byte)
{
    return byte < 4;
}

int shiftOf(int byte)
{
    return 8 * (inLowWord(byte) ? byte : byte - 4);
}

// The bytes in which some key differs from the first one: only those need a pass.
std::vector<int> varyingBytes(const KeyedIndex *begin, const KeyedIndex *end)
{
    quint64 highs = 0;
    quint32 lows = 0;
    for (const KeyedIndex *entry = begin; entry != end; ++entry) {
        highs |= entry->high ^ begin->high;
        lows |= entry->low ^ begin->low;
    }
    std::vector<int> bytes;
    for (int byte = 0; byte < keyBytes; ++byte) {
        const quint64 differing = inLowWord(byte) ? lows : highs;
        if (differing >> shiftOf(byte) & 0xff)
            bytes.push_back(byte);
    }
    return bytes;
}

// One stable pass of counting sort on the byte that `digit` reads.
template<typename Digit>
void scatter(const KeyedIndex *from, const KeyedIndex *end, KeyedIndex *to, Digit digit)
{
    std::array<size_t, 256> position{};
    for (const KeyedIndex *entry = from; entry != end; ++entry)
        ++position[digit(*entry)];
    size_t next = 0;
    for (size_t &slot : position)
        next += std::exchange(slot, next);
    for (const KeyedIndex *entry = from; entry != end; ++entry)
        to[position[digit(*entry)]++] = *entry;
}

void radixSort(KeyedIndex *begin, KeyedIndex *end, KeyedIndex *scratch)
{
    KeyedIndex *from = begin;
    KeyedIndex *to = scratch;
    const std::ptrdiff_t count = end - begin;
    for (const int byte : varyingBytes(begin, end)) {
        const int shift = shiftOf(byte);
        if (inLowWord(byte))
            scatter(from, from + count, to,
                    [shift](const KeyedIndex &entry) { return entry.low >> shift & 0xff; });
        else
            scatter(from, from + count, to,
                    [shift](const KeyedIndex &entry) { return entry.high >> shift & 0xff; });
        std::swap(from, to);
    }
    if (from != begin)
        std::copy(from, from + count, begin);
}

void sortOnOneThread(KeyedIndex *begin, KeyedIndex *end, KeyedIndex *scratch)
{
    // Below this, the passes over the 256 counters cost more than comparing.
    constexpr std::ptrdiff_t worthRadix = 2048;
    if (end - begin < worthRadix)
        std::sort(begin, end);
    else
        radixSort(begin, end, scratch);
}

} // namespace

// Long ranges are split around a middle key taken from a sample, and both sides are sorted at
// once: one after the other, they are in order, with nothing to merge.
void sortByKey(KeyedIndex *begin, KeyedIndex *end, KeyedIndex *scratch)
{
    constexpr std::ptrdiff_t worthAThread = 100000;
    if (end - begin < worthAThread || std::thread::hardware_concurrency() < 2) {
        sortOnOneThread(begin, end, scratch);
        return;
    }
    constexpr std::ptrdiff_t samples = 1023;
    std::vector<KeyedIndex> sample;
    sample.reserve(size_t(samples));
    for (std::ptrdiff_t i = 0; i < samples; ++i)
        sample.push_back(*(begin + (end - begin) * i / samples));
    std::nth_element(sample.begin(), sample.begin() + samples / 2, sample.end());
    const KeyedIndex pivot = sample[size_t(samples / 2)];
    KeyedIndex *middle =
        std::partition(begin, end, [&pivot](const KeyedIndex &entry) { return entry < pivot; });

    std::thread lowerSide([=] { sortOnOneThread(begin, middle, scratch); });
    sortOnOneThread(middle, end, scratch + (middle - begin));
    lowerSide.join();
}
