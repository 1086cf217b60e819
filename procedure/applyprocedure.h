// SPDX-License-Identifier: MIT
#pragma once

#include "procedure.h"
#include "tokenizedname.h"

#include <QString>

#include <optional>

// Writes into newName the name that the procedure gives to a name of these tokens; false when
// a step refers to a token that is not there. Traces each tail step when tracing. Many names
// in a row reuse newName's memory.
bool applyProcedure(const Procedure &proc, const TokenList &tokens, QString &newName);

// The new name that the procedure gives to a file, or nothing when a step refers to a token
// that the file does not have.
std::optional<QString> applyProcedure(const TokenizedName &file, const Procedure &proc);
