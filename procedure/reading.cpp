// SPDX-License-Identifier: MIT
#include "reading.h"

#include "applyprocedure.h"
#include "identifyprocedure.h"
#include "lettercase.h"
#include "namepieces.h"
#include "numbertext.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Replacements tried at most: each asks the folder for the names that hold its text.
constexpr qsizetype mostReplacements = 6;

void appendNew(QList<Reading> &readings, const Reading &reading)
{
    if (!readings.contains(reading))
        readings.append(reading);
}

void readTokens(QList<Reading> &readings, const RenameExample &example)
{
    using Numbers = TokenReading::Numbers;
    const NameShape shape = NameShape::ofExample(example.old);
    appendNew(readings, {shape, identifyByTokens(example.old, example.typed, {})});
    appendNew(readings,
              {shape, identifyByTokens(example.old, example.typed, {Numbers::Counted, true})});
    appendNew(readings,
              {shape, identifyByTokens(example.old, example.typed, {Numbers::Shifted, true})});
}

// Every token kept, some only in another letter case: then the other words may be any words.
void readLetterCaseAlone(QList<Reading> &readings, const RenameExample &example)
{
    const TokenList &old = example.old.tokens();
    const TokenList typed = TokenizedName::splitName(example.typed);
    if (old.size() != typed.size() || old.isEmpty())
        return;
    Procedure proc;
    bool changed = false;
    for (qsizetype i = 0; i < old.size(); ++i) {
        if (old.at(i) == typed.at(i)) {
            proc.append(ProcedureStep::tokenAt(int(i)));
        } else if (const auto letterCase = letterCaseBetween(old.at(i), typed.at(i))) {
            proc.append(ProcedureStep::cased(int(i), *letterCase, typed.at(i).toString()));
            changed = true;
        } else {
            return;
        }
    }
    proc.append(ProcedureStep::tailFrom(int(old.size())));
    if (changed)
        appendNew(readings, {NameShape::words(example.old), proc});
}

void readExtensionAlone(QList<Reading> &readings, const RenameExample &example)
{
    const QString &old = example.old.name();
    const std::optional<qsizetype> dot = extensionDot(old);
    if (!dot)
        return;
    const QStringView stem = QStringView(old).first(*dot);
    const QString extension = old.sliced(*dot + 1);
    QString newExtension;
    if (example.typed != stem) {
        const std::optional<qsizetype> typedDot = extensionDot(example.typed);
        if (!typedDot || QStringView(example.typed).first(*typedDot) != stem)
            return;
        newExtension = example.typed.sliced(*typedDot + 1);
        if (newExtension == extension)
            return;
    }
    appendNew(readings, {NameShape::extension(extension),
                         {ProcedureStep::extension(extension, newExtension)}});
}

// The whole name before the extension in one letter case ("the dark side" to "The Dark Side"):
// then every name with that extension, whatever its words, is written so.
void readCasedName(QList<Reading> &readings, const RenameExample &example)
{
    const QString &old = example.old.name();
    const std::optional<qsizetype> dot = extensionDot(old);
    if (!dot || !example.typed.endsWith(old.sliced(*dot)))
        return;
    const qsizetype typedStem = example.typed.size() - (old.size() - *dot);
    const std::optional<ProcedureStep::LetterCase> letterCase = letterCaseBetween(
        QStringView(old).first(*dot), QStringView(example.typed).first(typedStem));
    if (!letterCase)
        return;
    const QString extension = old.sliced(*dot + 1);
    appendNew(readings, {NameShape::extension(extension),
                         {ProcedureStep::casedName(*letterCase, extension)}});
}

// The texts that, replaced wherever they stand as whole words, turn the old name into the
// typed one; the shortest first.
void readReplacements(QList<Reading> &readings, const RenameExample &example)
{
    const QString &old = example.old.name();
    const QString &typed = example.typed;
    // The first occurrence replaced starts at the first difference or before it.
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < typed.size() && old[prefix] == typed[prefix])
        ++prefix;
    qsizetype found = 0;
    const TokenList tokens(old);
    QString result;
    for (qsizetype length = 1; length <= old.size(); ++length) {
        for (qsizetype from = 0; from <= prefix && from + length <= old.size(); ++from) {
            const QString text = old.sliced(from, length);
            const QList<qsizetype> places = wholeOccurrences(old, text);
            const qsizetype grown = typed.size() - old.size();
            if (places.isEmpty() || places.front() != from || grown % places.size() != 0)
                continue;
            const qsizetype replacementLength = length + grown / places.size();
            if (replacementLength < 0 || from + replacementLength > typed.size())
                continue;
            const QString replacement = typed.sliced(from, replacementLength);
            const Procedure proc{ProcedureStep::replace(text, replacement)};
            // The replacement, too, stands in the typed name as whole words and numbers.
            const bool whole =
                replacement.isEmpty() || wholeOccurrences(typed, replacement).contains(from);
            if (replacement == text || !whole || !applyProcedure(proc, tokens, result) ||
                result != typed)
                continue;
            appendNew(readings, {NameShape::holding(text), proc});
            if (++found == mostReplacements)
                return;
        }
    }
}

bool isSeparatorToken(QStringView token)
{
    for (const QChar c : token) {
        if (c != u' ' && c != u'-' && c != u'_' && c != u'.')
            return false;
    }
    return true;
}

// The runs of example tokens that the typed name carries over in one piece, in the order of the
// typed name: each a first token and one past its last, or a literal text.
struct Run
{
    int begin = 0;
    int end = 0;
    QString literal;
};

QList<Run> carriedRuns(const TokenList &old, const TokenList &typed, int extensionStart)
{
    std::vector<bool> used(size_t(old.size()), false);
    QList<Run> runs;
    for (qsizetype j = 0; j < typed.size(); ++j) {
        qsizetype i = 0;
        while (i < old.size() && (used[size_t(i)] || old.at(i) != typed.at(j)))
            ++i;
        const bool afterLiteral = !runs.isEmpty() && !runs.last().literal.isEmpty();
        if (i == old.size()) {
            if (afterLiteral)
                runs.last().literal += typed.at(j);
            else
                runs.append({0, 0, typed.at(j).toString()});
            continue;
        }
        used[size_t(i)] = true;
        if (!runs.isEmpty() && !afterLiteral && runs.last().end == i && i != extensionStart)
            ++runs.last().end;
        else
            runs.append({int(i), int(i) + 1, {}});
    }
    return runs;
}

// A typed number where the example has one that the new name does not carry over: the same
// value re-padded, or a count.
ProcedureStep numberPart(QStringView oldNumber, const QString &typed, int part)
{
    const std::optional<qint64> typedValue = numberValue(typed);
    const bool ascii =
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!typedValue || !ascii)
        return ProcedureStep::literal(typed);
    if (numberValue(oldNumber) == typedValue) {
        ProcedureStep step = ProcedureStep::part(part, typed);
        step.width = hasLeadingZero(typed) ? int(typed.size()) : 1;
        return step;
    }
    return ProcedureStep::count(*typedValue, int(typed.size()), typed);
}

// Separators at either end of a carried part stand as fixed text: " - Yellow" is the fixed
// " - " and the part "Yellow".
QList<Run> withSeparatorEndsApart(const QList<Run> &runs, const TokenList &old)
{
    QList<Run> apart;
    for (const Run &run : runs) {
        int begin = run.begin;
        int end = run.end;
        while (begin < end && isSeparatorToken(old.at(begin))) {
            apart.append({begin, begin + 1, {}});
            ++begin;
        }
        int trailing = end;
        while (trailing > begin && isSeparatorToken(old.at(trailing - 1)))
            --trailing;
        if (begin < trailing || !run.literal.isEmpty())
            apart.append({begin, trailing, run.literal});
        for (int i = trailing; i < end; ++i)
            apart.append({i, i + 1, {}});
    }
    return apart;
}

bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isNameDigit);
}

// The example's separators, fixed text and extension stand; each part that the typed name
// carries over stands for any text (digits, for a number), and so does each number.
void readMovedParts(QList<Reading> &readings, const RenameExample &example,
                    TokenList::Punctuation punctuation)
{
    const TokenList old(example.old.name(), punctuation);
    const TokenList typed(example.typed, punctuation);
    const std::optional<qsizetype> dot = extensionDot(example.old.name());
    int extensionStart = int(old.size());
    if (dot) {
        while (extensionStart > 0 && old.at(extensionStart - 1).data() - old.from(0).data() >= *dot)
            --extensionStart;
    }
    const QList<Run> runs = withSeparatorEndsApart(carriedRuns(old, typed, extensionStart), old);
    // Which run, if any, is a free part: one that holds a word or a number before the extension.
    std::vector<int> runAt(size_t(old.size()), -1);
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const Run &run = runs.at(r);
        if (run.begin >= extensionStart || run.end == run.begin)
            continue;
        if (run.end - run.begin == 1 && isSeparatorToken(old.at(run.begin)))
            continue;
        runAt[size_t(run.begin)] = int(r);
    }
    QList<ShapePiece> pieces;
    std::vector<int> partOfRun(size_t(runs.size()), -1);
    int parts = 0;
    // The first number that the typed name does not carry over: a typed number stands for it.
    int freeNumberPart = -1;
    qsizetype freeNumber = -1;
    bool anyText = false;
    // Without fixed text in front of the extension, the shape would catch nearly any name.
    bool fixedText = false;
    for (qsizetype i = 0; i < old.size();) {
        const int r = runAt[size_t(i)];
        if (r >= 0) {
            const Run &run = runs.at(r);
            const bool digits = run.end - run.begin == 1 && old.isNumber(i);
            anyText = anyText || !digits;
            pieces.append({digits ? ShapePiece::Kind::Digits : ShapePiece::Kind::Text, {}});
            partOfRun[size_t(r)] = parts++;
            i = run.end;
        } else if (old.isNumber(i) && i < extensionStart) {
            pieces.append({ShapePiece::Kind::Digits, {}});
            if (freeNumber < 0) {
                freeNumber = i;
                freeNumberPart = parts;
            }
            ++parts;
            ++i;
        } else {
            if (pieces.isEmpty() || pieces.last().kind != ShapePiece::Kind::Fixed)
                pieces.append({ShapePiece::Kind::Fixed, {}});
            fixedText = fixedText || i < extensionStart;
            pieces.last().text += old.at(i);
            ++i;
        }
    }
    if (!anyText || !fixedText)
        return;
    Procedure proc;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const Run &run = runs.at(r);
        QString written = run.literal;
        for (int i = run.begin; i < run.end; ++i)
            written += old.at(i);
        if (partOfRun[size_t(r)] >= 0)
            proc.append(ProcedureStep::part(partOfRun[size_t(r)], written));
        else if (isDigits(run.literal) && freeNumber >= 0)
            proc.append(numberPart(old.at(freeNumber), run.literal, freeNumberPart));
        else if (!proc.isEmpty() && proc.last().kind == ProcedureStep::Kind::Text)
            proc.last().text += written;
        else
            proc.append(ProcedureStep::literal(written));
    }
    appendNew(readings, {NameShape::parts(pieces), proc});
}

// Where each token of the first example stands in the shape that all the examples' old names
// share: the free part it is, or -1 for text they all have.
struct CommonShape
{
    NameShape shape;
    std::vector<int> partOf;
};

std::optional<CommonShape> commonShapeOf(const QList<RenameExample> &examples)
{
    const TokenList &first = examples.at(0).old.tokens();
    const std::optional<qsizetype> dot = extensionDot(examples.at(0).old.name());
    CommonShape common;
    common.partOf.assign(size_t(first.size()), -1);
    QList<ShapePiece> pieces;
    int parts = 0;
    bool wordDiffers = false;
    // Without fixed text in front of the extension, the shape would catch nearly any name.
    bool fixedText = false;
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QStringView token = first.at(i);
        bool shared = true;
        for (qsizetype e = 1; e < examples.size(); ++e) {
            const TokenList &other = examples.at(e).old.tokens();
            if (other.size() != first.size())
                return std::nullopt;
            // Another letter case is no other word: the shape keeps the first example's.
            if (other.at(i).compare(token, Qt::CaseInsensitive) == 0)
                continue;
            // Only words and numbers differ: separators stand where the example has them.
            if (other.isNumber(i) != first.isNumber(i) || isSeparatorToken(token) ||
                isSeparatorToken(other.at(i)))
                return std::nullopt;
            shared = false;
        }
        if (first.isNumber(i) || !shared) {
            pieces.append(
                {first.isNumber(i) ? ShapePiece::Kind::Digits : ShapePiece::Kind::Text, {}});
            wordDiffers = wordDiffers || !first.isNumber(i);
            common.partOf[size_t(i)] = parts++;
            continue;
        }
        if (pieces.isEmpty() || pieces.last().kind != ShapePiece::Kind::Fixed)
            pieces.append({ShapePiece::Kind::Fixed, {}});
        pieces.last().text += token;
        fixedText = fixedText || !dot || token.data() - first.from(0).data() < *dot;
    }
    if (!wordDiffers || !fixedText)
        return std::nullopt;
    common.shape = NameShape::parts(pieces);
    return common;
}

void appendStep(Procedure &proc, const ProcedureStep &step)
{
    if (step.kind == ProcedureStep::Kind::Text && !proc.isEmpty() &&
        proc.last().kind == ProcedureStep::Kind::Text)
        proc.last().text += step.text;
    else
        proc.append(step);
}

// What a token step of the first example does on any name of the common shape, as the first
// example's tokens stand in it; nothing when a step cannot be said in parts.
std::optional<Procedure> carriedOver(const Procedure &proc, const CommonShape &common,
                                     const TokenList &first)
{
    const auto inRange = [&](int token) { return token >= 0 && token < first.size(); };
    const auto tokenStep = [&](int token) {
        const int part = common.partOf[size_t(token)];
        return part >= 0 ? ProcedureStep::part(part, first.at(token).toString())
                         : ProcedureStep::literal(first.at(token).toString());
    };
    Procedure carried;
    for (const ProcedureStep &step : proc) {
        switch (step.kind) {
        case ProcedureStep::Kind::Text:
        case ProcedureStep::Kind::Count:
            appendStep(carried, step);
            break;
        case ProcedureStep::Kind::Token:
            if (!inRange(step.token))
                return std::nullopt;
            appendStep(carried, tokenStep(step.token));
            break;
        case ProcedureStep::Kind::Tail:
            if (step.token < 0 || step.token > first.size())
                return std::nullopt;
            for (int token = step.token; token < first.size(); ++token)
                appendStep(carried, tokenStep(token));
            break;
        case ProcedureStep::Kind::Number: {
            if (!inRange(step.token) || common.partOf[size_t(step.token)] < 0)
                return std::nullopt;
            ProcedureStep number =
                ProcedureStep::part(common.partOf[size_t(step.token)], step.text);
            number.width = std::max(step.width, 1);
            number.offset = step.offset;
            appendStep(carried, number);
            break;
        }
        case ProcedureStep::Kind::Cased:
            // A shared word is written as on the example; a word that differs has no one case.
            if (!inRange(step.token) || common.partOf[size_t(step.token)] >= 0)
                return std::nullopt;
            appendStep(carried, ProcedureStep::literal(step.text));
            break;
        default:
            return std::nullopt;
        }
    }
    return carried;
}

} // namespace

bool Reading::counts() const
{
    return std::any_of(procedure.begin(), procedure.end(), [](const ProcedureStep &step) {
        return step.kind == ProcedureStep::Kind::Count;
    });
}

QDebug operator<<(QDebug debug, const Reading &reading)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Reading(" << reading.shape << ", " << reading.procedure << ')';
    return debug;
}

QList<Reading> readingsOf(const RenameExample &example)
{
    QList<Reading> readings;
    readTokens(readings, example);
    const qsizetype tokenReadings = readings.size();
    readLetterCaseAlone(readings, example);
    readExtensionAlone(readings, example);
    readCasedName(readings, example);
    readReplacements(readings, example);
    readMovedParts(readings, example, TokenList::Punctuation::InWords);
    // "Smith, John" read as "John Smith": a part may also end where punctuation begins.
    readMovedParts(readings, example, TokenList::Punctuation::Apart);
    // A wider shape may cut the example otherwise than its own tokens do: such a reading would
    // not give the example its typed name.
    TokenList tokens;
    QString newName;
    for (qsizetype r = readings.size() - 1; r >= tokenReadings; --r) {
        if (!applyReading(readings.at(r), example.old.name(), 0, tokens, newName, false) ||
            newName != example.typed)
            readings.removeAt(r);
    }
    return readings;
}

QList<Reading> commonShapeReadings(const QList<RenameExample> &examples,
                                   const QList<Reading> &firstReadings)
{
    QList<Reading> readings;
    if (examples.size() < 2)
        return readings;
    const std::optional<CommonShape> common = commonShapeOf(examples);
    if (!common)
        return readings;
    for (const Reading &reading : firstReadings) {
        if (reading.shape.kind() != NameShape::Kind::Example)
            continue;
        if (const std::optional<Procedure> proc =
                carriedOver(reading.procedure, *common, examples.at(0).old.tokens()))
            appendNew(readings, {common->shape, *proc});
    }
    return readings;
}

bool applyReading(const Reading &reading, QStringView name, qsizetype position, TokenList &tokens,
                  QString &newName, bool traced)
{
    switch (reading.shape.kind()) {
    case NameShape::Kind::Example:
        break;
    case NameShape::Kind::Parts: {
        const std::optional<QList<QStringView>> parts = reading.shape.partsOf(name);
        return parts &&
               applyProcedure(reading.procedure, tokens, newName, {position, &*parts, traced});
    }
    default:
        if (!reading.shape.matches(name))
            return false;
        break;
    }
    tokens.assign(name);
    return applyProcedure(reading.procedure, tokens, newName, {position, nullptr, traced});
}
