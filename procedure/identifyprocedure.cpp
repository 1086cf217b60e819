// SPDX-License-Identifier: MIT
#include "identifyprocedure.h"

#include "trace.h"

#include <QDebug>

#include <vector>

namespace {

// Each typed token becomes a reference to the first unused example token with its text, or
// stays literal.
Procedure matchForward(const TokenList &example, const TokenList &typed)
{
    Procedure proc;
    proc.reserve(typed.size() + 1);
    std::vector<bool> used(size_t(example.size()), false);
    for (qsizetype j = 0; j < typed.size(); ++j) {
        qsizetype i = 0;
        while (i < example.size() && (used[size_t(i)] || example.at(i) != typed.at(j)))
            ++i;
        if (i < example.size()) {
            used[size_t(i)] = true;
            proc.append(ProcedureStep::tokenAt(int(i)));
        } else {
            proc.append(ProcedureStep::literal(typed.at(j).toString()));
        }
    }
    return proc;
}

// What the step writes when applied to the example.
QStringView textOn(const ProcedureStep &step, const TokenList &example)
{
    return step.kind == ProcedureStep::Kind::Token ? example.at(step.token)
                                                   : QStringView(step.text);
}

// Replaces the run of steps with which both names end by one tail step.
int foldCommonTail(Procedure &proc, const TokenList &example)
{
    qsizetype pos = proc.size();
    qsizetype c = example.size();
    while (pos > 0 && c > 0 && textOn(proc.at(pos - 1), example) == example.at(c - 1)) {
        --pos;
        --c;
    }
    proc.resize(pos);
    proc.append(ProcedureStep::tailFrom(int(c)));
    return int(c);
}

// References beyond the tail start would be out of reach on shorter names: they become text.
void freezeFarReferences(Procedure &proc, const TokenList &example, int tailStart)
{
    for (ProcedureStep &step : proc) {
        if (step.kind == ProcedureStep::Kind::Token && step.token > tailStart)
            step = ProcedureStep::literal(example.at(step.token).toString());
    }
}

void trace(const Procedure &proc)
{
    qCDebug(moltavoTrace) << "contenuto di proc:";
    for (const ProcedureStep &step : proc)
        qCDebug(moltavoTrace) << step.traced();
    qCDebug(moltavoTrace) << "--------------\n";
}

} // namespace

Procedure identifyProcedure(const TokenizedName &example, const QString &typedName)
{
    const TokenList &tokens = example.tokens();
    Procedure proc = matchForward(tokens, TokenizedName::splitName(typedName));
    const int tailStart = foldCommonTail(proc, tokens);
    freezeFarReferences(proc, tokens, tailStart);
    trace(proc);
    return proc;
}
