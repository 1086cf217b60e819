// SPDX-License-Identifier: MIT
#pragma once

#include "largeallocator.h"
#include "namelist.h"

#include <QStringView>

#include <vector>

// Finds a name among many without comparing it with each: an open-addressing table of the
// names' positions in their list, which must outlive the index.
class NameIndex
{
public:
    explicit NameIndex(const NameList &names);

    // The first position of the name in the list, or -1.
    qsizetype indexOf(QStringView name) const;

    bool hasDuplicates() const { return m_hasDuplicates; }

private:
    struct Slot
    {
        quint32 position = 0; // in the list, plus one; zero is an empty slot
        quint32 hash = 0;     // the low bits of the name's hash
    };

    bool holds(const Slot &slot, QStringView name, size_t hash) const;

    const NameList &m_names;
    LargeVector<Slot> m_slots;
    size_t m_mask = 0;
    bool m_hasDuplicates = false;
};
