// SPDX-License-Identifier: MIT
#include "hashedindices.h"

HashedIndices::HashedIndices(size_t count)
{
    // At most half full, so that a probe seldom runs on.
    size_t capacity = 16;
    while (capacity < count * 2)
        capacity *= 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
}

void HashedIndices::insert(quint64 hash, quint32 index)
{
    size_t at = hash & m_mask;
    while (m_slots[at].position != 0)
        at = (at + 1) & m_mask;
    m_slots[at] = {tagOf(hash), index + 1};
}

bool HashedIndices::containsHash(quint64 hash) const
{
    bool found = false;
    forEachWithHash(hash, [&found](qsizetype) { found = true; });
    return found;
}
