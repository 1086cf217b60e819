// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"
#include "naturalorder.h"

// For two lists each in strictly ascending order by `before`, calls `visit(i, j)` for every
// name that is both `names.at(i)` and `others.at(j)`: one walk along both, no index.
template <typename Before, typename Visit>
void forEachSharedName(const NameList &names, const NameList &others, Before before, Visit visit)
{
    qsizetype j = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QStringView name = names.at(i);
        while (j < others.size() && before(others.at(j), name))
            ++j;
        if (j < others.size() && others.at(j) == name)
            visit(i, j);
    }
}

// The same for lists that are both in code unit order, or both in natural order, as new names
// usually are when the old ones were: false, and no call, when they are not.
template <typename Visit>
bool forEachSharedNameInOrder(const NameList &names, const NameList &others, Visit visit)
{
    if (names.isStrictlyAscending() && others.isStrictlyAscending()) {
        forEachSharedName(
            names, others, [](QStringView a, QStringView b) { return a < b; }, visit);
        return true;
    }
    if (names.isStrictlyInNaturalOrder() && others.isStrictlyInNaturalOrder()) {
        forEachSharedName(names, others, naturallyBefore, visit);
        return true;
    }
    return false;
}
