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
        OutsideDirectory,    // `names`: hand-picked files that are not in the example's directory
        PickedNotOwned,      // `oldName`, picked by hand in a shared (sticky) folder, belongs to
                             // another user, who alone may rename it
        FolderNotWritable,   // the user may not rename files in `directory`; `why` says why
        EmptyName,           // nothing was typed
        ProcedureDoesNotFit, // the renaming cannot be applied to `oldName`
        ExampleDoesNotFit,   // no reading gives the example `oldName` its new name `newName`
        DuplicateNames,      // `names`: new names that would be given to more than one file
        NotPlainFileName,    // `newName`, the new name of `oldName`, is no plain file name
        NameHeldOutside,     // `newName`, the new name of `oldName`, is another file's
        VolumeRefusesName,   // `newName`, the new name of `oldName`: `reason` says why the
                             // folder's volume will not take it
        Cancelled,           // the plan was stopped before it was complete
    };

    Problem problem = Problem::None;
    QStringList names{};
    Exclusion why = Exclusion::None;
    QString oldName{};
    QString newName{};
    QString directory{};
    QString reason{};

    bool isReady() const { return problem == Problem::None; }
};

bool operator==(const PlanVerdict &a, const PlanVerdict &b);
QDebug operator<<(QDebug debug, const PlanVerdict &verdict);
Q_DECLARE_METATYPE(PlanVerdict)
