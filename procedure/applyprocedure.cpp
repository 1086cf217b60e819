#include "applyprocedure.h"

#include "trace.h"

#include <QDebug>

std::optional<QString> applyProcedure(const TokenizedName &file, const QStringList &proc)
{
    const TokenList &tokens = file.tokens();
    QString newName;
    for (const QString &step : proc) {
        if (!step.startsWith(u'*')) {
            newName += step;
            continue;
        }
        const bool isTail = step.size() > 1 && step.at(1) == u'*';
        const int n = QStringView(step).mid(isTail ? 2 : 1).toInt(nullptr, 10);
        if (isTail && traceEnabled())
            qDebug() << "trovata una sequenza a partire da:" << n;
        if (n < 0 || n >= tokens.size())
            return std::nullopt;
        newName += isTail ? tokens.from(n) : tokens.at(n);
    }
    return newName;
}
