// SPDX-License-Identifier: MIT
#include "identifyprocedure.h"

#include "lettercase.h"
#include "numbertext.h"
#include "trace.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace {

// Each typed token becomes a reference to the first unused example token with its text, or
// stays literal.
Procedure matchForward(const TokenList &example, const TokenList &typed, std::vector<bool> &used)
{
    Procedure proc;
    proc.reserve(typed.size() + 1);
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

// The example's number that a typed number at step j stands for: an unused number between the
// nearest copied neighbours; -1 when there is none.
qsizetype numberPlace(const Procedure &proc, qsizetype j, const TokenList &example,
                      QStringView typed, const std::vector<bool> &used)
{
    qsizetype before = -1;
    for (qsizetype k = j - 1; k >= 0 && before < 0; --k) {
        if (proc.at(k).kind == ProcedureStep::Kind::Token)
            before = proc.at(k).token;
    }
    qsizetype after = example.size();
    for (qsizetype k = j + 1; k < proc.size() && after == example.size(); ++k) {
        if (proc.at(k).kind == ProcedureStep::Kind::Token)
            after = proc.at(k).token;
    }
    std::vector<qsizetype> free;
    for (qsizetype i = before + 1; i < after; ++i) {
        if (!used[size_t(i)] && example.isNumber(i))
            free.push_back(i);
    }
    if (free.empty())
        return -1;
    // Of several, the one of the same value, else the one next to a neighbour, else the first.
    for (const qsizetype i : free) {
        const std::optional<qint64> value = numberValue(example.at(i));
        if (value && value == numberValue(typed))
            return i;
    }
    if (free.back() == after - 1 && free.front() != before + 1)
        return free.back();
    return free.front();
}

ProcedureStep numberStep(int place, QStringView oldNumber, QStringView typed,
                         TokenReading::Numbers numbers)
{
    const std::optional<qint64> oldValue = numberValue(oldNumber);
    const std::optional<qint64> typedValue = numberValue(typed);
    const int typedWidth = int(typed.size());
    // Re-padding keeps each file's own digits: only digits of the typed script are the same.
    QString repadded;
    appendRepadded(repadded, oldNumber, hasLeadingZero(typed) ? int(typed.size()) : 1);
    if (oldValue && typedValue && *oldValue == *typedValue && repadded == typed)
        return ProcedureStep::number(place, hasLeadingZero(typed) ? typedWidth : 1, 0,
                                     typed.toString());
    // Counts and sums are written in ASCII digits.
    const bool ascii =
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!typedValue || !ascii)
        return ProcedureStep::literal(typed.toString());
    if (numbers == TokenReading::Numbers::Counted)
        return ProcedureStep::count(*typedValue, typedWidth, typed.toString());
    // A shift by nothing would re-pad, with the file's own digits.
    if (!oldValue || *oldValue == *typedValue)
        return ProcedureStep::literal(typed.toString());
    return ProcedureStep::number(place, typedWidth, *typedValue - *oldValue, typed.toString());
}

// Typed numbers and words that no example token equals, read as a number written another way
// or a word in another letter case.
void readRewritten(Procedure &proc, const TokenList &example, const TokenList &typed,
                   std::vector<bool> &used, TokenReading reading)
{
    for (qsizetype j = 0; j < proc.size(); ++j) {
        if (proc.at(j).kind != ProcedureStep::Kind::Text)
            continue;
        if (typed.isNumber(j)) {
            if (reading.numbers == TokenReading::Numbers::AsText)
                continue;
            const qsizetype place = numberPlace(proc, j, example, typed.at(j), used);
            if (place < 0)
                continue;
            used[size_t(place)] = true;
            proc[j] = numberStep(int(place), example.at(place), typed.at(j), reading.numbers);
            continue;
        }
        if (!reading.letterCase)
            continue;
        for (qsizetype i = 0; i < example.size(); ++i) {
            if (used[size_t(i)])
                continue;
            if (const auto letterCase = letterCaseBetween(example.at(i), typed.at(j))) {
                used[size_t(i)] = true;
                proc[j] = ProcedureStep::cased(int(i), *letterCase, typed.at(j).toString());
                break;
            }
        }
    }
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
        const bool refers = step.kind == ProcedureStep::Kind::Token ||
                            step.kind == ProcedureStep::Kind::Number ||
                            step.kind == ProcedureStep::Kind::Cased;
        if (refers && step.token > tailStart)
            step = ProcedureStep::literal(textOn(step, example).toString());
    }
}

} // namespace

void traceProcedure(const Procedure &proc)
{
    qCDebug(moltavoTrace) << "contenuto di proc:";
    for (const ProcedureStep &step : proc)
        qCDebug(moltavoTrace) << step.traced();
    qCDebug(moltavoTrace) << "--------------\n";
}

Procedure identifyByTokens(const TokenizedName &example, const QString &typedName,
                           TokenReading reading)
{
    const TokenList &tokens = example.tokens();
    const TokenList typed = TokenizedName::splitName(typedName);
    std::vector<bool> used(size_t(tokens.size()), false);
    Procedure proc = matchForward(tokens, typed, used);
    readRewritten(proc, tokens, typed, used, reading);
    const int tailStart = foldCommonTail(proc, tokens);
    freezeFarReferences(proc, tokens, tailStart);
    return proc;
}

Procedure identifyProcedure(const TokenizedName &example, const QString &typedName)
{
    const Procedure proc = identifyByTokens(example, typedName, {});
    traceProcedure(proc);
    return proc;
}
