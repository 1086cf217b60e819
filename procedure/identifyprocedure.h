// SPDX-License-Identifier: MIT
#pragma once

#include "procedure.h"
#include "tokenizedname.h"

// Learns the procedure that turns the example's tokens into the typed name, and traces it.
// Applied to the example, the learned procedure gives back the typed name.
Procedure identifyProcedure(const TokenizedName &example, const QString &typedName);

// How the typed tokens that are no copy of an example token are read.
struct TokenReading
{
    enum class Numbers { AsText, Counted, Shifted };

    Numbers numbers = Numbers::AsText;
    // A word that differs from an example word in letter case only is that word in that case.
    bool letterCase = false;
};

// The same, read as told, without a trace.
Procedure identifyByTokens(const TokenizedName &example, const QString &typedName,
                           TokenReading reading);

void traceProcedure(const Procedure &proc);
