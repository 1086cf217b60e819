// SPDX-License-Identifier: MIT
#pragma once

#include "fileidentities.h"
#include "hashedindices.h"
#include "namelist.h"

#include <QByteArrayView>

#include <array>
#include <string>
#include <vector>

// A listing's entries matched to the names some entries behind the listing: what a match
// reads (the table's slot, where the name lies, its text) is asked of memory while the entries
// before it are matched, since a million matches land anywhere in it. Each name matched gets
// the entry's inode number and its place in the listing's order.
class ListingMatch
{
public:
    ListingMatch(const NameList &names, std::vector<bool> &seen, ListedFiles &listed);

    void add(QByteArrayView entry, quint64 inode);
    // After the last entry: the entries still behind are matched.
    void finish();

private:
    struct Pending
    {
        std::string name;
        quint64 hash = 0;
        quint64 inode = 0;
        qsizetype candidate = -1;
    };
    static constexpr qsizetype placeAfter = 8;
    static constexpr qsizetype textAfter = 16;
    static constexpr qsizetype depth = 24;

    Pending &pending(qsizetype added) { return m_pending[size_t(added % depth)]; }
    void match(const Pending &entry);

    const NameList &m_names;
    const HashedIndices m_byHash;
    std::vector<bool> &m_seen;
    ListedFiles &m_listed;
    std::array<Pending, depth> m_pending;
    qsizetype m_added = 0;
};
