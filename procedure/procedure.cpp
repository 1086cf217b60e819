// SPDX-License-Identifier: MIT
#include "procedure.h"

QString ProcedureStep::traced() const
{
    switch (kind) {
    case Kind::Token:
        return u'*' + QString::number(token);
    case Kind::Tail:
        return QStringLiteral("**") + QString::number(token);
    case Kind::Text:
        break;
    }
    return text;
}

QDebug operator<<(QDebug debug, const ProcedureStep &step)
{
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
    }
    return debug;
}
