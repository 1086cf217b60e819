// SPDX-License-Identifier: MIT
#include "applyprocedure.h"

#include "trace.h"

#include <QDebug>

bool applyProcedure(const Procedure &proc, const TokenList &tokens, QString &newName)
{
    newName.resize(0);
    for (const ProcedureStep &step : proc) {
        switch (step.kind) {
        case ProcedureStep::Kind::Text:
            newName += step.text;
            break;
        case ProcedureStep::Kind::Token:
            if (step.token < 0 || step.token >= tokens.size())
                return false;
            newName += tokens.at(step.token);
            break;
        case ProcedureStep::Kind::Tail:
            if (traceEnabled())
                qCDebug(moltavoTrace) << "trovata una sequenza a partire da:" << step.token;
            // A tail may start just after the last token, where it copies nothing.
            if (step.token < 0 || step.token > tokens.size())
                return false;
            newName += tokens.from(step.token);
            break;
        }
    }
    return true;
}

std::optional<QString> applyProcedure(const TokenizedName &file, const Procedure &proc)
{
    QString newName;
    if (!applyProcedure(proc, file.tokens(), newName))
        return std::nullopt;
    return newName;
}
