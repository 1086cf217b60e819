// SPDX-License-Identifier: MIT
#pragma once

#include "largeallocator.h"
#include "prefetch.h"

#include <QtGlobal>

// Indices by the 64-bit hash of what they stand for, in an open-addressing table: one is found
// among a million by a probe or two. Only part of each hash is kept, so what is found is to be
// confirmed.
class HashedIndices
{
public:
    HashedIndices() = default;
    // Room for `count` indices, from 0 to `count` - 1.
    explicit HashedIndices(size_t count);

    void insert(quint64 hash, quint32 index);
    bool containsHash(quint64 hash) const;
    // Asks memory for where the hash's indices lie, ahead of an insert or a lookup: a million
    // of them land anywhere in the table.
    void prefetch(quint64 hash) const
    {
        if (!m_slots.empty())
            ::prefetch(&m_slots[hash & m_mask]);
    }
    // The first index inserted with the hash, or -1.
    qsizetype firstWithHash(quint64 hash) const
    {
        qsizetype first = -1;
        forEachWithHash(hash, [&first](qsizetype index) {
            if (first < 0)
                first = index;
        });
        return first;
    }
    // Calls `visit` with each index inserted with the hash.
    template <typename Visit> void forEachWithHash(quint64 hash, Visit visit) const
    {
        if (m_slots.empty())
            return;
        for (size_t at = hash & m_mask; m_slots[at].position != 0; at = (at + 1) & m_mask) {
            if (m_slots[at].tag == tagOf(hash))
                visit(qsizetype(m_slots[at].position - 1));
        }
    }

private:
    struct Slot
    {
        quint32 tag = 0;      // the hash's high bits
        quint32 position = 0; // the index plus one; zero is an empty slot
    };
    static quint32 tagOf(quint64 hash) { return quint32(hash >> 32); }

    LargeVector<Slot> m_slots;
    size_t m_mask = 0;
};
