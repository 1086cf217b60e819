// SPDX-License-Identifier: MIT
#include "readingtext.h"

#include "numbertext.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Puts a learned reading into two Italian lines for the user, one for the shape of the files and
// one for what is done to them. ruleLine walks the procedure, takes a phrase for each step from
// stepRule and joins the phrases with semicolons. An empty phrase means that the step has nothing
// to tell. A shape of kind Parts first gets a phrase on its whole layout from partsRule. No state
// is kept between calls.
QString exampleToken(const Reading &reading, int token)
{
    const TokenList &tokens = reading.shape.example().tokens();
    // An index outside the example's tokens, negative included, gives an empty word rather than a
    // read out of range.
    return token >= 0 && token < tokens.size() ? tokens.at(token).toString() : QString();
}

QString numberRule(const ProcedureStep &step)
{
    // The offset is tested before the width, so a step with offset 5 and width 3 tells only of the
    // 5 added.
    if (step.offset > 0)
        return QCoreApplication::translate("Reading", "aggiunge %1 al numero").arg(step.offset);
    // The words already say "take away", so the sign is dropped: offset -3 reads "toglie 3 dal
    // numero".
    if (step.offset < 0)
        return QCoreApplication::translate("Reading", "toglie %1 dal numero").arg(-step.offset);
    if (step.width > 1)
        return QCoreApplication::translate("Reading", "scrive il numero con almeno %1 cifre")
            .arg(step.width);
    // Reached only with offset 0 and a width of 1 or less.
    return QCoreApplication::translate("Reading", "toglie gli zeri davanti al numero");
}

QString caseRule(const Reading &reading, const ProcedureStep &step)
{
    const QString word = exampleToken(reading, step.token);
    switch (step.letterCase) {
    case ProcedureStep::LetterCase::Upper:
        return QCoreApplication::translate("Reading", "scrive «%1» in maiuscolo").arg(word);
    case ProcedureStep::LetterCase::Title:
        return QCoreApplication::translate("Reading", "scrive «%1» con l'iniziale maiuscola")
            .arg(word);
    case ProcedureStep::LetterCase::Lower:
        break;
    }
    return QCoreApplication::translate("Reading", "scrive «%1» in minuscolo").arg(word);
}

// In this kind of step the text is the extension that keeps its case; the phrase supplies the dot
// before it.
QString casedNameRule(const ProcedureStep &step)
{
    switch (step.letterCase) {
    case ProcedureStep::LetterCase::Upper:
        return QCoreApplication::translate("Reading", "scrive il nome in maiuscolo, tranne "
                                                      "l'estensione «.%1»")
            .arg(step.text);
    case ProcedureStep::LetterCase::Title:
        return QCoreApplication::translate("Reading", "scrive ogni parola del nome con "
                                                      "l'iniziale maiuscola, tranne "
                                                      "l'estensione «.%1»")
            .arg(step.text);
    case ProcedureStep::LetterCase::Lower:
        break;
    }
    return QCoreApplication::translate("Reading", "scrive il nome in minuscolo, tranne "
                                                  "l'estensione «.%1»")
        .arg(step.text);
}

// Two parts that change places around one fixed text, the rest kept; the text between them
// is the old name's ("Smith, John" to "John Smith" is no swap around " ").
std::optional<QString> swappedAround(const Reading &reading)
{
    const Procedure &proc = reading.procedure;
    // The size test comes first because the others read steps 0 to 2. Part 1, text " - ", part 0
    // is a swap if the shape shows "* - *"; steps after the third are not looked at.
    if (proc.size() < 3 || proc.at(0).kind != ProcedureStep::Kind::Part ||
        proc.at(1).kind != ProcedureStep::Kind::Text ||
        proc.at(2).kind != ProcedureStep::Kind::Part || proc.at(0).token != proc.at(2).token + 1 ||
        !reading.shape.shown().contains(u'*' + proc.at(1).text + u'*'))
        return std::nullopt;
    return proc.at(1).text;
}

QString partsRule(const Reading &reading)
{
    if (const std::optional<QString> around = swappedAround(reading))
        return QCoreApplication::translate("Reading", "scambia le parti attorno a «%1»")
            .arg(*around);
    QString layout;
    // Tokens count from 0 but are shown from 1: part 1, text " ", part 0 becomes "*2 *1". Steps of
    // other kinds add their text.
    for (const ProcedureStep &step : reading.procedure)
        layout += step.kind == ProcedureStep::Kind::Part ? QStringLiteral("*%1").arg(step.token + 1)
                                                         : step.text;
    return QCoreApplication::translate(
               "Reading", "ricompone il nome come «%1», dove *1, *2… sono le parti della forma")
        .arg(layout);
}

QString stepRule(const Reading &reading, const ProcedureStep &step)
{
    switch (step.kind) {
    case ProcedureStep::Kind::Number:
        return numberRule(step);
    case ProcedureStep::Kind::Count: {
        QString first;
        // Here the offset is the number the count starts from, not an amount to add as in
        // numberRule.
        appendNumber(first, step.offset, step.width);
        return QCoreApplication::translate("Reading",
                                           "numera i file da «%1» in su, nell'ordine dei nomi")
            .arg(first);
    }
    case ProcedureStep::Kind::Cased:
        return caseRule(reading, step);
    case ProcedureStep::Kind::Replace:
        // An empty replacement means removal. Otherwise both texts go to one arg() call, so a "%2"
        // inside the first is not itself filled in.
        return step.replacement.isEmpty()
                   ? QCoreApplication::translate("Reading",
                                                 "toglie «%1» da ogni nome che lo contiene")
                         .arg(step.text)
                   : QCoreApplication::translate(
                         "Reading", "sostituisce «%1» con «%2» in ogni nome che lo contiene")
                         .arg(step.text, step.replacement);
    case ProcedureStep::Kind::Extension:
        return step.replacement.isEmpty()
                   ? QCoreApplication::translate("Reading", "toglie l'estensione «.%1»")
                         .arg(step.text)
                   : QCoreApplication::translate("Reading", "cambia l'estensione «.%1» in «.%2»")
                         .arg(step.text, step.replacement);
    case ProcedureStep::Kind::CasedName:
        return casedNameRule(step);
    case ProcedureStep::Kind::Text:
    case ProcedureStep::Kind::Token:
    case ProcedureStep::Kind::Tail:
        break;
    // A part has a number rule to tell only when its width is above 0; with width 0 it adds no
    // phrase, whatever its offset.
    case ProcedureStep::Kind::Part:
        if (step.width > 0)
            return numberRule(step);
        break;
    }
    return {};
}

} // namespace

QString shapeLine(const Reading &reading)
{
    return QCoreApplication::translate("Reading", "Forma: «%1»").arg(reading.shape.shown());
}

QString ruleLine(const Reading &reading)
{
    QStringList rules;
    if (reading.shape.kind() == NameShape::Kind::Parts)
        rules.append(partsRule(reading));
    for (const ProcedureStep &step : reading.procedure) {
        const QString rule = stepRule(reading, step);
        // Two steps with the same phrase, such as two numbers both raised by 1, are told once.
        if (!rule.isEmpty() && !rules.contains(rule))
            rules.append(rule);
    }
    // Still empty only when the shape is not of kind Parts and every step gave an empty phrase.
    if (rules.isEmpty())
        rules.append(QCoreApplication::translate(
            "Reading", "copia le parti che il nuovo nome ripete, il resto come scritto"));
    return QCoreApplication::translate("Reading", "Regola: %1")
        .arg(rules.join(QStringLiteral("; ")));
}
