// SPDX-License-Identifier: MIT
#pragma once

#include "tokenizedname.h"

#include <QStringList>

// A procedure is a list of steps: literal text, "*N" (token N of the name it is applied to)
// and, last, "**N" (every token from N to the end; nothing when N is the token count).
// Applied to the example, the learned procedure gives back the typed name.
//
// Learns the procedure that turns the example's tokens into the typed name, and traces it.
QStringList identifyProcedure(const TokenizedName &example, const QString &typedName);
