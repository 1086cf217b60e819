// SPDX-License-Identifier: MIT
#include "nameindex.h"

#include <QHashFunctions>

// Places each name by its hash, stepping to the next slot on a clash; indexOf() repeats the same
// walk, so both must hash and step alike.
NameIndex::NameIndex(const NameList &names) : m_names(names)
{
    // At most half full, so that probe runs stay short.
    size_t capacity = 16;
    // A power of two, so that the mask can replace a division: 10 names need 20 slots and get 32.
    while (capacity < 2 * size_t(names.size()))
        capacity *= 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;

    for (qsizetype i = 0; i < names.size(); ++i) {
        const QStringView name = names.at(i);
        const size_t hash = qHash(name);
        size_t slot = hash & m_mask;
        while (m_slots[slot].position != 0 && !holds(m_slots[slot], name, hash))
            slot = (slot + 1) & m_mask;
        // A repeated name is not stored, which keeps its first position.
        if (m_slots[slot].position != 0)
            m_hasDuplicates = true;
        else
            m_slots[slot] = {quint32(i + 1), quint32(hash)};
    }
}

qsizetype NameIndex::indexOf(QStringView name) const
{
    const size_t hash = qHash(name);
    for (size_t slot = hash & m_mask; m_slots[slot].position != 0; slot = (slot + 1) & m_mask) {
        if (holds(m_slots[slot], name, hash))
            return m_slots[slot].position - 1;
    }
    // An empty slot ends the walk, and half the table is empty.
    return -1;
}

// Names are only read when their hashes agree.
bool NameIndex::holds(const Slot &slot, QStringView name, size_t hash) const
{
    return slot.hash == quint32(hash) && m_names.at(slot.position - 1) == name;
}
