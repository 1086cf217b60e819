// SPDX-License-Identifier: MIT
#pragma once

#include "knownorder.h"
#include "largeallocator.h"
#include "prefetch.h"

#include <QDebug>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

struct KeyedIndex;

// Many names kept in one piece of text, each where it lies in it: a million file names cost
// their characters and eight bytes each, not an allocation each. At most 2^32 characters.
class NameList
{
public:
    NameList() = default;
    static NameList fromStringList(const QStringList &names);

    void reserve(qsizetype names, qsizetype characters);
    void append(QStringView name);

    qsizetype size() const { return qsizetype(m_spans.size()); }
    bool isEmpty() const { return m_spans.empty(); }
    qsizetype characterCount() const { return qsizetype(m_text.size()); }
    QStringView at(qsizetype i) const
    {
        const Span &span = m_spans[size_t(i)];
        return QStringView(m_text.data() + span.begin, qsizetype(span.length));
    }

    // For walks in another order than the list's: memory is asked for where a name lies, and
    // once that has come, for its text, well before `at` reads them.
    void prefetchPlace(qsizetype i) const { prefetch(&m_spans[size_t(i)]); }
    void prefetchText(qsizetype i) const { prefetch(m_text.data() + m_spans[size_t(i)].begin); }
    // How far ahead of a walk each is asked for.
    static constexpr qsizetype placeAhead = 128;
    static constexpr qsizetype textAhead = 48;

    // The names in the order of QString's own comparison, code unit by code unit.
    NameList sorted() const;
    // The names in the order a person lists them (see naturallyBefore).
    NameList inNaturalOrder() const;
    // Whether each name comes after the one before it in code unit order, or in natural order:
    // either way no two are equal. Looked at once for each list.
    bool isStrictlyAscending() const;
    bool isStrictlyInNaturalOrder() const;

    QStringList toStringList() const;

    friend bool operator==(const NameList &a, const NameList &b);
    friend bool operator!=(const NameList &a, const NameList &b) { return !(a == b); }

private:
    struct Span
    {
        quint32 begin;
        quint32 length;
    };

    qsizetype commonPrefixLength() const;
    void sortFrom(KeyedIndex *begin, KeyedIndex *end, KeyedIndex *scratch, qsizetype depth) const;

    LargeVector<char16_t> m_text;
    LargeVector<Span> m_spans;
    KnownOrder m_order;
};

QDebug operator<<(QDebug debug, const NameList &names);
