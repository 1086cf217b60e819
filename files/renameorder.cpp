// SPDX-License-Identifier: MIT
#include "renameorder.h"

#include "nameindex.h"
#include "sharednames.h"

RenameOrder::RenameOrder(const NameList &oldNames, const NameList &newNames, VolumeKind volume,
                         const LargeVector<quint32> &preferred)
    : m_oldNames(oldNames), m_newNames(newNames)
{
    Q_ASSERT(oldNames.size() == newNames.size());
    Q_ASSERT(preferred.empty() || preferred.size() == size_t(oldNames.size()));
    // Where case is ignored, a file holds every name that differs from its own in case only.
    if (ignoresCase(volume))
        orderChains(targetsHeldBy(comparedForms(volume, oldNames), comparedForms(volume, newNames)),
                    preferred);
    else
        orderChains(targetsHeldBy(oldNames, newNames), preferred);
}

// For each entry, the other entry whose old name is its new name, or -1: that entry must move
// first. An empty result means that no entry waits for another.
std::vector<qsizetype> RenameOrder::targetsHeldBy(const NameList &oldNames,
                                                  const NameList &newNames)
{
    const qsizetype count = oldNames.size();
    std::vector<qsizetype> heldBy;
    auto hold = [&](qsizetype entry, qsizetype holder) {
        if (holder == entry)
            return;
        if (heldBy.empty())
            heldBy.assign(size_t(count), -1);
        heldBy[size_t(entry)] = holder;
    };
    // Both lists in order, as they usually are: one walk along both finds every shared name.
    if (forEachSharedNameInOrder(newNames, oldNames, hold))
        return heldBy;
    const NameIndex oldIndex(oldNames);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype holder = oldIndex.indexOf(newNames.at(i));
        if (holder >= 0)
            hold(i, holder);
    }
    return heldBy;
}

void RenameOrder::orderChains(const std::vector<qsizetype> &heldBy,
                              const LargeVector<quint32> &preferred)
{
    const qsizetype count = m_oldNames.size();
    m_steps.reserve(size_t(count));
    auto changes = [this](qsizetype i) { return m_oldNames.at(i) != m_newNames.at(i); };
    auto entryAt = [&preferred](qsizetype k) {
        return preferred.empty() ? k : qsizetype(preferred[size_t(k)]);
    };
    if (heldBy.empty()) {
        for (qsizetype k = 0; k < count; ++k) {
            const qsizetype i = entryAt(k);
            if (changes(i))
                m_steps.push_back({quint32(i), Move::Direct});
        }
        return;
    }

    // New names are distinct, so at most one entry waits for each: chains and cycles.
    std::vector<qsizetype> waiting(size_t(count), -1);
    for (qsizetype i = 0; i < count; ++i) {
        if (heldBy[size_t(i)] >= 0)
            waiting[size_t(heldBy[size_t(i)])] = i;
    }
    std::vector<bool> placed(size_t(count), false);
    auto placeFrom = [&](qsizetype first, qsizetype stop) {
        for (qsizetype i = first; i >= 0 && i != stop; i = waiting[size_t(i)]) {
            m_steps.push_back({quint32(i), Move::Direct});
            placed[size_t(i)] = true;
        }
    };
    // A chain starts where the target is free and goes on to whoever waits for that name.
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype i = entryAt(k);
        if (!changes(i))
            placed[size_t(i)] = true;
        else if (heldBy[size_t(i)] < 0)
            placeFrom(i, -1);
    }
    // What is left are cycles: one entry steps aside, the others follow, it comes last.
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype i = entryAt(k);
        if (placed[size_t(i)])
            continue;
        m_steps.push_back({quint32(i), Move::ToTemporary});
        placed[size_t(i)] = true;
        placeFrom(waiting[size_t(i)], i);
        m_steps.push_back({quint32(i), Move::FromTemporary});
    }
}

void RenameOrder::askForNamesAhead(qsizetype i, qsizetype end, qsizetype placeAhead,
                                   qsizetype textAhead) const
{
    if (i + placeAhead < end) {
        const quint32 entry = at(i + placeAhead).entry;
        m_oldNames.prefetchPlace(entry);
        m_newNames.prefetchPlace(entry);
    }
    if (i + textAhead < end) {
        const quint32 entry = at(i + textAhead).entry;
        m_oldNames.prefetchText(entry);
        m_newNames.prefetchText(entry);
    }
}
