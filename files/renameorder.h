// SPDX-License-Identifier: MIT
#pragma once

#include "largeallocator.h"
#include "namelist.h"
#include "volumerules.h"

#include <vector>

// The order in which a batch renames its entries so that each target is free when its turn
// comes: a chain from its free end, a cycle (a swap, a rotation) through a temporary name.
// Entries whose new name is their old name are left out. Within those rules the entries go in
// the order asked for, by default the lists' own.
class RenameOrder
{
public:
    enum class Move : quint8 {
        Direct,        // old name to new name
        ToTemporary,   // old name to the entry's temporary name
        FromTemporary, // temporary name to new name
    };
    struct Step
    {
        quint32 entry;
        Move move;
    };

    // The lists must outlive the order; no two old names and no two new names are equal as
    // `volume` compares them, which is also how a target is known to be held. `preferred`, when
    // given, holds every entry's index once.
    RenameOrder(const NameList &oldNames, const NameList &newNames,
                VolumeKind volume = VolumeKind::Other, const LargeVector<quint32> &preferred = {});

    qsizetype size() const { return qsizetype(m_steps.size()); }
    const Step &at(qsizetype i) const { return m_steps[size_t(i)]; }
    // For a walk from step `i` to `end`: asks memory for where the names of the step
    // `placeAhead` steps on lie, and for the text of those `textAhead` steps on. The steps go
    // in an order of their own, not the lists', and each would otherwise wait for memory.
    void askForNamesAhead(qsizetype i, qsizetype end, qsizetype placeAhead,
                          qsizetype textAhead) const;

private:
    static std::vector<qsizetype> targetsHeldBy(const NameList &oldNames, const NameList &newNames);
    void orderChains(const std::vector<qsizetype> &heldBy, const LargeVector<quint32> &preferred);

    const NameList &m_oldNames;
    const NameList &m_newNames;
    std::vector<Step> m_steps;
};
