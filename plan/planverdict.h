// SPDX-License-Identifier: MIT
#pragma once

#include "exclusion.h"

#include <QDebug>
#include <QStringList>

// What stands in the way of a rename plan, and of which files; nothing when it can be carried
// out. Everything here is known before a file is touched.
struct PlanVerdict
{
    enum class Problem {
        None,
        NothingToRename,     // no file to rename; `why` says why the example is not among them
        OutsideDirectory,    // hand-picked files that are not in the example's directory
        ProcedureDoesNotFit, // the renaming cannot be applied to names[0]
        ExampleDoesNotFit,   // no reading gives the example names[0] its new name names[1]
        DuplicateNames,      // these new names would be given to more than one file
        NotPlainFileName,    // names[0] would be the new name of names[1]; it is no plain name
        NameHeldOutside,     // names[0] would be the new name of names[1]; another file has it
        VolumeRefusesName,   // names[0] would be the new name of names[1]; `reason` says why
                             // the folder's volume will not take it
        Cancelled,           // the plan was stopped before it was complete
    };

    Problem problem = Problem::None;
    QStringList names;
    Exclusion why = Exclusion::None;
    QString reason{};

    bool isReady() const { return problem == Problem::None; }
};

bool operator==(const PlanVerdict &a, const PlanVerdict &b);
QDebug operator<<(QDebug debug, const PlanVerdict &verdict);
Q_DECLARE_METATYPE(PlanVerdict)
