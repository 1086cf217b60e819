// SPDX-License-Identifier: MIT
#include "applyprocedure.h"

#include "lettercase.h"
#include "namepieces.h"
#include "numbertext.h"
#include "trace.h"

#include <QDebug>

namespace {

// The tail step's trace line, written for every file: made again only for another start.
const QString &tailLine(int start)
{
    // Kept per thread, so no lock is needed; the returned reference holds its text until the same
    // thread asks for another start.
    thread_local int madeFor = -1;
    thread_local QString line;
    if (start != madeFor) {
        line = QStringLiteral("trovata una sequenza a partire da: %1").arg(start);
        madeFor = start;
    }
    return line;
}

bool appendNumberStep(const ProcedureStep &step, const TokenList &tokens, QString &newName)
{
    if (step.token < 0 || step.token >= tokens.size() || !tokens.isNumber(step.token))
        return false;
    const QStringView digits = tokens.at(step.token);
    // Without an offset the digits are only re-padded and never turned into a qint64 here.
    if (step.offset == 0) {
        appendRepadded(newName, digits, step.width);
        return true;
    }
    // The && reads the value only when there is one: 007 with an offset of 5 hands 12 to
    // appendNumber.
    const std::optional<qint64> value = numberValue(digits);
    return value && appendNumber(newName, *value + step.offset, step.width);
}

// Unlike in appendNumberStep, a part need not be a number: with no offset and a width of 0 it is
// copied as it stands.
bool appendPart(const ProcedureStep &step, QStringView part, QString &newName)
{
    if (step.offset != 0) {
        const std::optional<qint64> value = numberValue(part);
        return value && appendNumber(newName, *value + step.offset, step.width);
    }
    if (step.width > 0)
        appendRepadded(newName, part, step.width);
    else
        newName += part;
    return true;
}

// Cuts the old name at each occurrence: for "ab" found at 2 in "x ab y", it copies "x ", adds the
// replacement, sets from to 4 and ends with " y".
void appendReplaced(const ProcedureStep &step, QStringView name, QString &newName)
{
    qsizetype from = 0;
    for (const qsizetype at : wholeOccurrences(name, step.text)) {
        newName += name.sliced(from, at - from);
        newName += step.replacement;
        from = at + step.text.size();
    }
    // With no occurrence from is still 0, so the whole name is copied and the step succeeds.
    newName += name.sliced(from);
}

bool appendWithExtension(const ProcedureStep &step, QStringView name, QString &newName)
{
    const std::optional<qsizetype> dot = extensionDot(name);
    if (!dot)
        return false;
    newName += name.first(*dot);
    // The replacement carries no dot, and an empty one drops the dot too: photo.jpg becomes
    // photo.png with png, photo with nothing.
    if (!step.replacement.isEmpty()) {
        newName += u'.';
        newName += step.replacement;
    }
    return true;
}

// The name before its extension in a letter case; a name without one does not fit.
bool appendCasedName(const ProcedureStep &step, QStringView name, QString &newName)
{
    const std::optional<qsizetype> dot = extensionDot(name);
    if (!dot)
        return false;
    newName += inLetterCase(name.first(*dot), step.letterCase);
    // The slice starts at the dot, so the extension keeps its own case.
    newName += name.sliced(*dot);
    return true;
}

} // namespace

// Steps append in order and the first that fails ends the run, leaving newName half written: use
// it only after true.
bool applyProcedure(const Procedure &proc, const TokenList &tokens, QString &newName,
                    const StepContext &context)
{
    // Unlike clear(), this keeps the allocated memory for the next name.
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
            if (context.traced && traceEnabled())
                traceLine(tailLine(step.token));
            // A tail may start just after the last token, where it copies nothing.
            if (step.token < 0 || step.token > tokens.size())
                return false;
            newName += tokens.from(step.token);
            break;
        case ProcedureStep::Kind::Number:
            if (!appendNumberStep(step, tokens, newName))
                return false;
            break;
        case ProcedureStep::Kind::Count:
            // Positions start at 0, so an offset of 5 gives the third name 7.
            if (!appendNumber(newName, step.offset + context.position, step.width))
                return false;
            break;
        case ProcedureStep::Kind::Cased:
            if (step.token < 0 || step.token >= tokens.size())
                return false;
            newName += inLetterCase(tokens.at(step.token), step.letterCase);
            break;
        case ProcedureStep::Kind::Part:
            // Here step.token is an index into the parts, not the tokens.
            if (!context.parts || step.token < 0 || step.token >= context.parts->size())
                return false;
            if (!appendPart(step, context.parts->at(step.token), newName))
                return false;
            break;
        case ProcedureStep::Kind::Replace:
            appendReplaced(step, tokens.from(0), newName);
            break;
        case ProcedureStep::Kind::Extension:
            if (!appendWithExtension(step, tokens.from(0), newName))
                return false;
            break;
        case ProcedureStep::Kind::CasedName:
            if (!appendCasedName(step, tokens.from(0), newName))
                return false;
            break;
        }
    }
    return true;
}

// Uses the default context: a count writes its bare offset, and any Part step fails for want of
// parts.
std::optional<QString> applyProcedure(const TokenizedName &file, const Procedure &proc)
{
    QString newName;
    if (!applyProcedure(proc, file.tokens(), newName))
        return std::nullopt;
    return newName;
}
