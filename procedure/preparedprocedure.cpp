// SPDX-License-Identifier: MIT
#include "preparedprocedure.h"

#include "trace.h"

#include <QDebug>

// Parses the textual steps once, in order, so that apply() only has to check token numbers and
// join text for each name.
PreparedProcedure::PreparedProcedure(const QStringList &proc)
{
    m_steps.reserve(size_t(proc.size()));
    for (const QString &step : proc) {
        Step prepared;
        if (!step.startsWith(u'*')) {
            prepared.text = step;
        } else {
            prepared.isReference = true;
            // "**2" is the tail from token 2 and "*2" just that token; a lone "*" has no number
            // and so means token 0.
            prepared.isTail = step.size() > 1 && step.at(1) == u'*';
            // Text that is not a number reads 0.
            prepared.token = QStringView(step).mid(prepared.isTail ? 2 : 1).toInt(nullptr, 10);
        }
        m_steps.push_back(std::move(prepared));
    }
}

bool PreparedProcedure::apply(const TokenList &tokens, QString &newName) const
{
    // The result grows step by step, so after a false return it holds what the earlier steps
    // wrote.
    newName.resize(0);
    for (const Step &step : m_steps) {
        if (!step.isReference) {
            newName += step.text;
            continue;
        }
        if (step.isTail && traceEnabled())
            qDebug() << "trovata una sequenza a partire da:" << step.token;
        // A tail may start just after the last token, where it copies nothing.
        const qsizetype lastAllowed = step.isTail ? tokens.size() : tokens.size() - 1;
        // With three tokens, "*2" passes while "*3" and "*-1" fail.
        if (step.token < 0 || step.token > lastAllowed)
            return false;
        newName += step.isTail ? tokens.from(step.token) : tokens.at(step.token);
    }
    return true;
}
