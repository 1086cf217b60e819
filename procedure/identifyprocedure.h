// SPDX-License-Identifier: MIT
#pragma once

#include "procedure.h"
#include "tokenizedname.h"

// Learns the procedure that turns the example's tokens into the typed name, and traces it.
// Applied to the example, the learned procedure gives back the typed name.
Procedure identifyProcedure(const TokenizedName &example, const QString &typedName);
