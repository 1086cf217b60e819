// SPDX-License-Identifier: MIT
#include "namelist.h"

#include "keyedindex.h"
#include "naturalorder.h"

#include <algorithm>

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
    m_order.forget();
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
        common = std::mismatch(first.begin(), first.begin() + length, name.begin()).first -
                 first.begin();
    }
    return common;
}

namespace {

constexpr qsizetype unitsPerKey = 6;

// Code units of the text from the position on, packed so that comparing keys compares the
// units; missing ones count as zero.
template <typename Key, int Units> Key packUnits(QStringView text, qsizetype position)
{
    Key key = 0;
    for (qsizetype i = position; i < position + Units; ++i)
        key = Key(key << 16 | (i < text.size() ? text[i].unicode() : 0u));
    return key;
}

} // namespace

// Sorts by six units at a time, and each run that agrees on them by the next six: names are
// read once per pass, and never compared whole. Names that agree all the way to where the
// longest ends differ only in length, and the shorter comes first.
void NameList::sortFrom(KeyedIndex *begin, KeyedIndex *end, KeyedIndex *scratch,
                        qsizetype depth) const
{
    for (KeyedIndex *entry = begin; entry != end; ++entry) {
        const QStringView name = at(entry->index);
        entry->high = packUnits<quint64, 4>(name, depth);
        entry->low = packUnits<quint32, 2>(name, depth + 4);
    }
    sortByKey(begin, end, scratch);
    const auto length = [this](const KeyedIndex &entry) { return m_spans[entry.index].length; };
    for (KeyedIndex *run = begin; run != end;) {
        KeyedIndex *runEnd = run + 1;
        while (runEnd != end && runEnd->sameKey(*run))
            ++runEnd;
        // Only names that share their key are looked up again.
        if (runEnd - run > 1) {
            quint32 longest = 0;
            for (const KeyedIndex *entry = run; entry != runEnd; ++entry)
                longest = std::max(longest, length(*entry));
            if (longest > depth + unitsPerKey)
                sortFrom(run, runEnd, scratch + (run - begin), depth + unitsPerKey);
            else
                std::sort(run, runEnd, [&length](const KeyedIndex &a, const KeyedIndex &b) {
                    return length(a) < length(b);
                });
        }
        run = runEnd;
    }
}

NameList NameList::sorted() const
{
    const size_t count = m_spans.size();
    LargeVector<KeyedIndex> entries(count);
    for (size_t i = 0; i < count; ++i)
        entries[i].index = quint32(i);
    {
        // Given back before the names are laid out anew, which can then take its pages:
        // fresh memory costs more than the sort itself.
        const LargeBuffer<KeyedIndex> scratch(count);
        sortFrom(entries.data(), entries.data() + count, scratch.data(), commonPrefixLength());
    }

    // Laid out anew in their order, so that whoever reads them in order reads the memory in
    // order.
    NameList list;
    list.reserve(size(), qsizetype(m_text.size()));
    for (size_t i = 0; i < count; ++i) {
        if (i + placeAhead < count)
            prefetchPlace(entries[i + placeAhead].index);
        if (i + textAhead < count)
            prefetchText(entries[i + textAhead].index);
        list.append(at(entries[i].index));
    }
    return list;
}

bool NameList::isStrictlyInNaturalOrder() const
{
    return m_order.holds(KnownOrder::Natural, [this] {
        for (qsizetype i = 1; i < size(); ++i) {
            if (!naturallyBefore(at(i - 1), at(i)))
                return false;
        }
        return true;
    });
}

NameList NameList::inNaturalOrder() const
{
    // Numbers of one width, as most folders have, leave the order as it is: one look, no sort.
    if (isStrictlyInNaturalOrder())
        return *this;
    LargeVector<quint32> order(m_spans.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = quint32(i);
    std::sort(order.begin(), order.end(),
              [this](quint32 a, quint32 b) { return naturallyBefore(at(a), at(b)); });
    NameList sorted;
    sorted.reserve(size(), qsizetype(m_text.size()));
    for (const quint32 i : order)
        sorted.append(at(i));
    return sorted;
}

bool NameList::isStrictlyAscending() const
{
    return m_order.holds(KnownOrder::Ascending, [this] {
        for (qsizetype i = 1; i < size(); ++i) {
            if (!(at(i - 1) < at(i)))
                return false;
        }
        return true;
    });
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
