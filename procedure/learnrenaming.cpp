// SPDX-License-Identifier: MIT
#include "learnrenaming.h"

#include "identifyprocedure.h"
#include "newnames.h"
#include "trace.h"

#include <QDebug>

namespace {

qsizetype indexOf(const NameList &names, QStringView name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i) == name)
            return i;
    }
    return -1;
}

// Numbering starts so that the first example gets the typed number, or with the first file at
// the typed number when it would start below zero; true then.
bool startCount(Reading &reading, qsizetype examplePosition)
{
    bool atFirst = false;
    for (ProcedureStep &step : reading.procedure) {
        if (step.kind != ProcedureStep::Kind::Count || examplePosition <= 0)
            continue;
        if (step.offset >= examplePosition)
            step.offset -= examplePosition;
        else
            atFirst = true;
    }
    return atFirst;
}

// How many of the examples, in order, the reading gives back; each where it stands in the
// names, or at 0 when it is not there (only the first may be missing).
qsizetype examplesGivenBack(const Reading &reading, const QList<RenameExample> &examples,
                            const NameList *names, bool countStartedAtFirst)
{
    TokenList tokens;
    QString newName;
    for (qsizetype e = 0; e < examples.size(); ++e) {
        const RenameExample &example = examples.at(e);
        const bool shaped = reading.shape.kind() == NameShape::Kind::Example ||
                            reading.shape.matches(example.old.name());
        const qsizetype position = names ? indexOf(*names, example.old.name()) : 0;
        if (!shaped || (e > 0 && names && position < 0))
            return e;
        if (e == 0 && countStartedAtFirst)
            continue;
        if (!applyReading(reading, example.old.name(), std::max<qsizetype>(position, 0), tokens,
                          newName, false) ||
            newName != example.typed)
            return e;
    }
    return examples.size();
}

// Applies the reading to every name it catches and judges the outcome.
void renameAll(LearnedRenaming &learned, const RenameExample &example)
{
    const NameList &names = learned.oldNames();
    // Room for names that grow as the example's did and a little more, as where a number
    // grows a digit, so that a million are not copied over: room left unwritten costs no
    // memory.
    constexpr qsizetype beyondExample = 8;
    const qsizetype growth =
        std::max<qsizetype>(0, example.typed.size() - example.old.name().size()) + beyondExample;
    learned.newNames.reserve(names.size(), names.characterCount() + names.size() * growth);
    TokenList tokens;
    QString newName;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!applyReading(learned.reading, names.at(i), i, tokens, newName)) {
            learned.problem = LearnedRenaming::Problem::ProcedureDoesNotFit;
            learned.misfit = i;
            return;
        }
        learned.newNames.append(newName);
    }
    if (hasDuplicates(learned.newNames))
        learned.problem = LearnedRenaming::Problem::DuplicateNames;
}

// Whether the reading gives the first two names the same new name, as one that sets a typed
// number for every file does: it cannot be chosen then, which a million names need not show.
bool clashesAtOnce(const LearnedRenaming &learned)
{
    const NameList &names = learned.oldNames();
    if (names.size() < 2)
        return false;
    TokenList tokens;
    QString first;
    QString second;
    return applyReading(learned.reading, names.at(0), 0, tokens, first, false) &&
           applyReading(learned.reading, names.at(1), 1, tokens, second, false) && first == second;
}

qsizetype examplesAmong(const QList<RenameExample> &examples, const NameList &names)
{
    qsizetype found = 0;
    for (const RenameExample &example : examples)
        found += indexOf(names, example.old.name()) >= 0 ? 1 : 0;
    return found;
}

void traceChoice(const LearnedRenaming &learned)
{
    if (!traceEnabled())
        return;
    qCDebug(moltavoTrace) << "lettura scelta, forma" << learned.reading.shape.shown();
    traceProcedure(learned.reading.procedure);
}

} // namespace

LearnedRenaming learnRenaming(const QList<RenameExample> &examples, const NamesOfShape &namesOf)
{
    using Problem = LearnedRenaming::Problem;
    QList<Reading> readings = readingsOf(examples.at(0));
    // Examples of another shape than the first's are read last, by the shape they share.
    readings += commonShapeReadings(examples, readings);
    if (traceEnabled())
        traceProcedure(readings.at(0).procedure);
    // Else the first reading that gives back every example, whatever it gives the others.
    std::optional<LearnedRenaming> givingBack;
    qsizetype mostGivenBack = -1;
    // Whether the names last listed are in natural order already: looked at once for every
    // reading that counts over them, and then not copied.
    const NameList *lookedAt = nullptr;
    bool listedInNaturalOrder = false;
    for (qsizetype r = 0; r < readings.size(); ++r) {
        LearnedRenaming learned;
        learned.reading = readings.at(r);
        // A reading that does not give back the examples need not list the folder.
        if (!learned.reading.counts()) {
            const qsizetype given = examplesGivenBack(learned.reading, examples, nullptr, false);
            if (given < examples.size()) {
                mostGivenBack = std::max(mostGivenBack, given);
                continue;
            }
        }
        learned.listed = namesOf(learned.reading.shape);
        if (!learned.listed) {
            learned.problem = Problem::Cancelled;
            return learned;
        }
        bool countStartedAtFirst = false;
        if (learned.reading.counts()) {
            if (lookedAt != learned.listed) {
                lookedAt = learned.listed;
                listedInNaturalOrder = learned.listed->isStrictlyInNaturalOrder();
            }
            if (!listedInNaturalOrder)
                learned.inNaturalOrder = learned.listed->inNaturalOrder();
            countStartedAtFirst =
                startCount(learned.reading, indexOf(learned.oldNames(), examples.at(0).old.name()));
        }
        const qsizetype given =
            examplesGivenBack(learned.reading, examples, &learned.oldNames(), countStartedAtFirst);
        if (given < examples.size()) {
            mostGivenBack = std::max(mostGivenBack, given);
            continue;
        }
        if (clashesAtOnce(learned)) {
            if (!givingBack)
                givingBack = std::move(learned);
            continue;
        }
        renameAll(learned, examples.at(0));
        const bool beyondExamples =
            learned.oldNames().size() > examplesAmong(examples, learned.oldNames());
        if (learned.problem == Problem::None && beyondExamples) {
            if (r > 0)
                traceChoice(learned);
            return learned;
        }
        if (!givingBack) {
            // Its new names are made again if no other reading is taken: a million of them
            // are not held while the next readings make theirs.
            learned.newNames = NameList();
            learned.problem = Problem::None;
            learned.misfit = -1;
            givingBack = std::move(learned);
        }
    }
    if (givingBack) {
        renameAll(*givingBack, examples.at(0));
        if (!(givingBack->reading == readings.at(0)))
            traceChoice(*givingBack);
        return std::move(*givingBack);
    }
    LearnedRenaming refused;
    refused.reading = readings.at(0);
    refused.problem = Problem::ExampleDoesNotFit;
    refused.example = std::max<qsizetype>(mostGivenBack, 0);
    return refused;
}
