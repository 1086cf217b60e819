// SPDX-License-Identifier: MIT
#include "applyprocedure.h"

#include "preparedprocedure.h"

std::optional<QString> applyProcedure(const TokenizedName &file, const QStringList &proc)
{
    QString newName;
    if (!PreparedProcedure(proc).apply(file.tokens(), newName))
        return std::nullopt;
    return newName;
}
