// SPDX-License-Identifier: MIT
#pragma once

#include "workprogress.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;

// Work that may take long, run off the windows' thread: the windows keep repainting meanwhile,
// and once it has taken half a second a box says what is being done and how far it is, with
// "Annulla" to cancel it.
class BackgroundWork
{
    Q_DECLARE_TR_FUNCTIONS(BackgroundWork)

public:
    using Work = std::function<void(const WorkProgress &progress)>;

    // What the work counts, and whether it may be cancelled.
    enum class Kind {
        Reading,   // files checked; cancelling leaves nothing behind
        Renaming,  // files renamed; cancelling stops the batch, which the work then undoes
        Recovering // no count, and no stopping halfway
    };

    // Runs the work on a thread of its own and returns once it is over: true when it ran to
    // its end, false when the user cancelled it. `what` is shown in the box.
    static bool run(QWidget *parent, const QString &what, const Work &work,
                    Kind kind = Kind::Reading);

    // The delay before the box shows: shorter work is not worth a box. A batch shows it
    // sooner: the user has just pressed Ok and waits for a sign of it.
    static constexpr int quietMilliseconds = 500;
    static constexpr int quietRenamingMilliseconds = 150;
};
