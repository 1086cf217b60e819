// SPDX-License-Identifier: MIT
#pragma once

#include "largeallocator.h"
#include "namelist.h"
#include "renameorder.h"

#include <array>

// The names of every step of an order as the system takes them, one step after the other. A
// batch that walks its steps reads them straight on, as a folder's listing is read, where the
// name lists, in the plan's order, would be read all over memory once per rename. Each name is
// checked as it is encoded: a step with a name that is not plain, or that the system would
// read as another, has no names, and can only fail.
class EncodedSteps
{
public:
    EncodedSteps(const RenameOrder &order, const NameList &oldNames, const NameList &newNames);

    struct Names
    {
        const char *from;
        const char *to;

        bool isRefused() const { return *from == '\0'; }
    };

    // The steps from the first, in order.
    class Walk
    {
    public:
        explicit Walk(const EncodedSteps &steps);
        Names next();

    private:
        const EncodedSteps &m_steps;
        size_t m_part = 0;
        const char *m_at;
    };

private:
    // Each step's from and to, each followed by a NUL; an empty pair for a refused step.
    using Part = LargeVector<char>;
    // The two halves of the steps, made at once on two cores.
    std::array<Part, 2> m_parts;
};
