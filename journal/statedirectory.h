// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Where the journals live: $XDG_STATE_HOME/moltavo, by default ~/.local/state/moltavo. Never
// the folder being renamed.
QString stateDirectory();

// The state directory, made (owner only) if missing; an empty string and the reason when it
// cannot be.
QString madeStateDirectory(QString *error);
