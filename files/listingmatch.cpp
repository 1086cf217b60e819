// SPDX-License-Identifier: MIT
#include "listingmatch.h"

#include "namehash.h"

#include <algorithm>

namespace {

// Each name's hash is asked of the table's memory a few names before it is inserted.
HashedIndices hashed(const NameList &names)
{
    // Slot i % 16 keeps a name's hash until its insertion, then takes the one 16 names on:
    // inserting name 3 frees slot 3 for name 19.
    constexpr qsizetype ahead = 16;
    HashedIndices table(size_t(names.size()));
    std::array<quint64, ahead> hashes;
    for (qsizetype i = 0; i < std::min(ahead, names.size()); ++i) {
        hashes[size_t(i)] = nameHash(names.at(i));
        table.prefetch(hashes[size_t(i)]);
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        quint64 &hash = hashes[size_t(i % ahead)];
        table.insert(hash, quint32(i));
        if (i + ahead < names.size()) {
            hash = nameHash(names.at(i + ahead));
            table.prefetch(hash);
        }
    }
    return table;
}

} // namespace

// The arguments are held by reference and must outlive this object; seen and listed.inodes need a
// place for each name before matching starts.
ListingMatch::ListingMatch(const NameList &names, std::vector<bool> &seen, ListedFiles &listed)
    : m_names(names), m_byHash(hashed(names)), m_seen(seen), m_listed(listed)
{
}

void ListingMatch::add(QByteArrayView entry, quint64 inode)
{
    Pending &slot = pending(m_added);
    // The slot still holds the entry added 24 earlier, which must be matched before it is
    // overwritten: entry 24 reuses slot 0, so entry 0 goes first.
    if (m_added >= depth)
        match(slot);
    slot.name.assign(entry.data(), size_t(entry.size()));
    slot.hash = nameHash(entry);
    slot.inode = inode;
    slot.candidate = -1;
    m_byHash.prefetch(slot.hash);
    ++m_added;
    // Its slot come, where the name lies is asked for; that come, its text.
    if (m_added > placeAfter) {
        // The count already includes the new entry: at 9 added, this is entry 0.
        Pending &placed = pending(m_added - 1 - placeAfter);
        placed.candidate = m_byHash.firstWithHash(placed.hash);
        if (placed.candidate >= 0)
            m_names.prefetchPlace(placed.candidate);
    }
    if (m_added > textAfter) {
        const Pending &texted = pending(m_added - 1 - textAfter);
        if (texted.candidate >= 0)
            m_names.prefetchText(texted.candidate);
    }
}

void ListingMatch::finish()
{
    // Oldest first, to keep the listing's order: after 30 entries, add has matched 0 to 5, leaving
    // 6 to 29.
    for (qsizetype i = std::max<qsizetype>(0, m_added - depth); i < m_added; ++i)
        match(pending(i));
}

void ListingMatch::match(const Pending &entry)
{
    const QByteArrayView bytes(entry.name.data(), qsizetype(entry.name.size()));
    m_byHash.forEachWithHash(entry.hash, [&](qsizetype index) {
        // Different names can share a hash, so the bytes decide. A name already seen keeps its
        // first inode and place.
        if (!m_seen[size_t(index)] && sameName(m_names.at(index), bytes)) {
            m_seen[size_t(index)] = true;
            m_listed.inodes[size_t(index)] = entry.inode;
            m_listed.listingOrder.push_back(quint32(index));
        }
    });
}
