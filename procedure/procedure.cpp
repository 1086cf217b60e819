// SPDX-License-Identifier: MIT
#include "procedure.h"

namespace {

// Words a step for traces and debug output. traced() chooses the wording by kind, with the two
// helpers supplying the letter case and the signed offset; the stream operator labels the copying
// kinds itself and hands the others to traced().
QString caseName(ProcedureStep::LetterCase letterCase)
{
    switch (letterCase) {
    case ProcedureStep::LetterCase::Upper:
        return QStringLiteral("maiuscolo");
    case ProcedureStep::LetterCase::Title:
        return QStringLiteral("iniziali");
    case ProcedureStep::LetterCase::Lower:
        break;
    }
    return QStringLiteral("minuscolo");
}

QString signedOffset(qint64 offset)
{
    // The sign stands apart from the digits, hence the negation: -3 gives " - 3".
    return offset < 0 ? QStringLiteral(" - %1").arg(-offset) : QStringLiteral(" + %1").arg(offset);
}

} // namespace

QString ProcedureStep::traced() const
{
    switch (kind) {
    case Kind::Token:
        return u'*' + QString::number(token);
    case Kind::Tail:
        return QStringLiteral("**") + QString::number(token);
    case Kind::Number:
        // Token 2 with offset 1 and width 3 gives "*2 + 1 cifre 3"; without an offset, "*2 cifre
        // 3".
        return QStringLiteral("*%1%2 cifre %3")
            .arg(token)
            .arg(offset == 0 ? QString() : signedOffset(offset))
            .arg(width);
    case Kind::Count:
        return QStringLiteral("conta da %1 cifre %2").arg(offset).arg(width);
    case Kind::Cased:
        return QStringLiteral("*%1 %2").arg(token).arg(caseName(letterCase));
    case Kind::Part:
        return QStringLiteral("parte %1%2")
            .arg(token)
            .arg(offset == 0 ? QString() : signedOffset(offset));
    case Kind::Replace:
        // One arg() call fills both places, so a "%2" within the replaced text is not taken for a
        // placeholder.
        return QStringLiteral("sostituisce «%1» con «%2»").arg(text, replacement);
    case Kind::Extension:
        return QStringLiteral("estensione «%1» in «%2»").arg(text, replacement);
    case Kind::CasedName:
        return QStringLiteral("nome in %1").arg(caseName(letterCase));
    case Kind::Text:
        break;
    }
    return text;
}

QDebug operator<<(QDebug debug, const ProcedureStep &step)
{
    // Gives the caller's stream its spacing back after nospace().
    QDebugStateSaver saver(debug);
    switch (step.kind) {
    case ProcedureStep::Kind::Token:
        debug.nospace() << "token " << step.token;
        break;
    case ProcedureStep::Kind::Tail:
        debug.nospace() << "tail " << step.token;
        break;
    case ProcedureStep::Kind::Text:
        debug.nospace() << "text " << step.text;
        break;
    default:
        debug.nospace() << step.traced();
        break;
    }
    return debug;
}
