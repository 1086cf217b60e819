// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"

// For two lists each in strictly ascending order, calls `visit(i, j)` for every name that is
// both `names.at(i)` and `others.at(j)`: one walk along both, no index.
template <typename Visit>
void forEachSharedName(const NameList &names, const NameList &others, Visit visit)
{
    qsizetype j = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QStringView name = names.at(i);
        while (j < others.size() && others.at(j) < name)
            ++j;
        if (j < others.size() && others.at(j) == name)
            visit(i, j);
    }
}
