// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <atomic>

// What is known of a list's order, looked at once: a plan asks it of the same million names
// several times, from the planning thread while the windows' thread may ask it too.
class KnownOrder
{
public:
    enum Fact : quint8 { Ascending = 1, Natural = 2 };

    KnownOrder() = default;
    KnownOrder(const KnownOrder &other) : m_known(other.m_known.load(std::memory_order_relaxed)) {}
    KnownOrder &operator=(const KnownOrder &other)
    {
        m_known.store(other.m_known.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }

    // The list changed.
    void forget() { m_known.store(0, std::memory_order_relaxed); }

    // Whether the fact holds, found by `look` the first time it is asked.
    template <typename Look>
    bool holds(Fact fact, Look look) const
    {
        const quint8 known = m_known.load(std::memory_order_relaxed);
        if (known & askedBit(fact))
            return known & fact;
        const bool held = look();
        m_known.fetch_or(quint8(askedBit(fact) | (held ? fact : 0)), std::memory_order_relaxed);
        return held;
    }

private:
    static constexpr quint8 askedBit(Fact fact) { return quint8(fact << 4); }

    mutable std::atomic<quint8> m_known{0};
};
