#include "namelist.h"

#include <algorithm>
#include <thread>

NameList NameList::fromStringList(const QStringList &names)
{
    qsizetype characters = 0;
    for (const QString &name : names)
        characters += name.size();
    NameList list;
    list.reserve(names.size(), characters);
    for (const QString &name : names)
        list.append(name);
    return list;
}

void NameList::reserve(qsizetype names, qsizetype characters)
{
    m_spans.reserve(size_t(names));
    m_text.reserve(size_t(characters));
}

void NameList::append(QStringView name)
{
    m_spans.push_back({quint32(m_text.size()), quint32(name.size())});
    m_text.insert(m_text.end(), name.utf16(), name.utf16() + name.size());
}

qsizetype NameList::commonPrefixLength() const
{
    if (isEmpty())
        return 0;
    const QStringView first = at(0);
    qsizetype common = first.size();
    for (qsizetype i = 1; i < size() && common > 0; ++i) {
        const QStringView name = at(i);
        const qsizetype length = std::min(common, name.size());
        common = std::mismatch(first.begin(), first.begin() + length, name.begin()).first
                 - first.begin();
    }
    return common;
}

struct NameList::SortEntry
{
    quint64 high;
    quint64 low;
    Span span;

    bool operator<(const SortEntry &other) const;
    bool sameUnits(const SortEntry &other) const { return high == other.high && low == other.low; }
};

namespace {

constexpr qsizetype unitsPerKey = 8;

// Four code units of the text from the position on, packed so that comparing keys compares
// the units; missing ones count as zero.
quint64 packUnits(QStringView text, qsizetype position)
{
    quint64 key = 0;
    for (qsizetype i = position; i < position + 4; ++i)
        key = key << 16 | (i < text.size() ? text[i].unicode() : 0u);
    return key;
}

} // namespace

bool NameList::SortEntry::operator<(const SortEntry &other) const
{
    if (high != other.high)
        return high < other.high;
    if (low != other.low)
        return low < other.low;
    // Names that agree up to where the shorter ends: the shorter one comes first.
    return span.length < other.span.length;
}

// Long ranges are split around a middle key taken from a sample, and both sides are sorted at
// once: one after the other, they are in order, with nothing to merge.
void NameList::sortByKeys(SortIterator begin, SortIterator end)
{
    constexpr std::ptrdiff_t worthAThread = 100000;
    if (end - begin < worthAThread || std::thread::hardware_concurrency() < 2) {
        std::sort(begin, end);
        return;
    }
    constexpr std::ptrdiff_t samples = 1023;
    std::vector<SortEntry> sample;
    sample.reserve(size_t(samples));
    for (std::ptrdiff_t i = 0; i < samples; ++i)
        sample.push_back(*(begin + (end - begin) * i / samples));
    std::nth_element(sample.begin(), sample.begin() + samples / 2, sample.end());
    const SortEntry pivot = sample[size_t(samples / 2)];
    const SortIterator middle =
        std::partition(begin, end, [&pivot](const SortEntry &entry) { return entry < pivot; });

    std::thread lowerSide([begin, middle] { std::sort(begin, middle); });
    std::sort(middle, end);
    lowerSide.join();
}

// Sorts by eight units at a time, and each run that agrees on them by the next eight: names
// are read once per pass, and never compared whole.
void NameList::sortFrom(SortIterator begin, SortIterator end, qsizetype depth) const
{
    for (auto entry = begin; entry != end; ++entry) {
        const QStringView name = textOf(entry->span);
        entry->high = packUnits(name, depth);
        entry->low = packUnits(name, depth + 4);
    }
    sortByKeys(begin, end);
    for (auto run = begin; run != end;) {
        const auto runEnd = std::find_if(run + 1, end, [run](const SortEntry &entry) {
            return !entry.sameUnits(*run);
        });
        // Sorted by length, so the last name of the run is its longest.
        if (runEnd - run > 1 && (runEnd - 1)->span.length > depth + unitsPerKey)
            sortFrom(run, runEnd, depth + unitsPerKey);
        run = runEnd;
    }
}

NameList NameList::sorted() const
{
    std::vector<SortEntry, LargeAllocator<SortEntry>> entries;
    entries.reserve(m_spans.size());
    for (const Span &span : m_spans)
        entries.push_back({0, 0, span});
    sortFrom(entries.begin(), entries.end(), commonPrefixLength());

    // Laid out anew in their order, so that whoever reads them in order reads the memory in
    // order.
    NameList list;
    list.reserve(size(), qsizetype(m_text.size()));
    constexpr size_t ahead = 16; // names asked from memory before they are copied
    for (size_t i = 0; i < entries.size(); ++i) {
#if defined(__GNUC__)
        if (i + ahead < entries.size())
            __builtin_prefetch(m_text.data() + entries[i + ahead].span.begin);
#endif
        const Span &span = entries[i].span;
        list.append(textOf(span));
    }
    return list;
}

bool NameList::isStrictlyAscending() const
{
    for (qsizetype i = 1; i < size(); ++i) {
        if (!(at(i - 1) < at(i)))
            return false;
    }
    return true;
}

QStringList NameList::toStringList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(at(i).toString());
    return list;
}

bool operator==(const NameList &a, const NameList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

QDebug operator<<(QDebug debug, const NameList &names)
{
    return debug << names.toStringList();
}
