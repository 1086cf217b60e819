// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"
#include "reading.h"

#include <QList>

#include <functional>
#include <optional>

// The names that a shape catches, as the caller finds them: the folder's files of that shape,
// sorted, or the same hand-picked files for every shape; nothing when the search was cancelled.
using NamesOfShape = std::function<const NameList *(const NameShape &)>;

// The reading that the learner chose and what it gives.
struct LearnedRenaming
{
    enum class Problem { None, ExampleDoesNotFit, ProcedureDoesNotFit, DuplicateNames, Cancelled };

    Reading reading;
    const NameList *listed = nullptr; // as the caller gave them
    // The same names in natural order, when the reading counts and they are not in it already.
    std::optional<NameList> inNaturalOrder;
    NameList newNames;
    Problem problem = Problem::None;
    qsizetype misfit = -1;  // in oldNames(), when the procedure does not fit that name
    qsizetype example = -1; // the example that no reading gives back

    const NameList &oldNames() const { return inNaturalOrder ? *inNaturalOrder : *listed; }
};

// Tries the readings of the first example in order of preference (see readingsOf), then those
// of the shape the examples share (see commonShapeReadings). The first that gives back every
// example and gives every name it catches a new name of its own is chosen, if it catches more
// than the examples; else the first that gives back every example, clashes and misfits
// included; else none, and `example` says which example did not fit.
// Traces the token for token procedure, and the reading chosen when it is another.
LearnedRenaming learnRenaming(const QList<RenameExample> &examples, const NamesOfShape &namesOf);
