// SPDX-License-Identifier: MIT
#pragma once

#include "procedure.h"
#include "tokenizedname.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Where the name stands: its place in the list, which a count starts from; what it has at the
// free places of a shape of parts; whether its tail steps go to the trace (when tracing).
struct StepContext
{
    qsizetype position = 0;
    const QList<QStringView> *parts = nullptr;
    bool traced = true;
};

// Writes into newName the name that the procedure gives to a name of these tokens; false when
// a step refers to a token or part that is not there, or a number it cannot write. Many names
// in a row reuse newName's memory.
bool applyProcedure(const Procedure &proc, const TokenList &tokens, QString &newName,
                    const StepContext &context = {});

// The new name that the procedure gives to a file, or nothing when a step refers to a token
// that the file does not have.
std::optional<QString> applyProcedure(const TokenizedName &file, const Procedure &proc);
