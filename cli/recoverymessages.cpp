// SPDX-License-Identifier: MIT
#include "recoverymessages.h"

#include "console.h"

#include <QCoreApplication>

namespace {

QString message(const RecoveryReport &report)
{
    using Outcome = RecoveryReport::Outcome;
    switch (report.outcome) {
    case Outcome::PutBack: {
        QString text = QCoreApplication::translate(
                           "moltavo-cli",
                           "moltavo-cli: un'operazione interrotta in «%1» è stata annullata: %2 "
                           "file hanno riavuto il nome di prima.")
                           .arg(report.directory)
                           .arg(report.restored);
        if (!report.kept.isEmpty())
            text += u'\n' + QCoreApplication::translate(
                                "moltavo-cli",
                                "Non è stato possibile ridare il vecchio nome a questi file:\n%1")
                                .arg(report.kept.join(u'\n'));
        return text;
    }
    case Outcome::Damaged:
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: il giornale «%1» è danneggiato o incompleto: messo da parte, "
                   "nessun file è stato toccato.")
            .arg(report.journal);
    case Outcome::Foreign:
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: «%1» non è un giornale di Moltavo: messo da parte, nessun file "
                   "è stato toccato.")
            .arg(report.journal);
    case Outcome::DirectoryGone:
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: la cartella «%1» di un'operazione interrotta non c'è più: "
                   "giornale messo da parte in «%2», nessun file è stato toccato.")
            .arg(report.directory, report.journal);
    case Outcome::DirectoryChanged:
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: «%1» non è più la cartella di un'operazione interrotta: "
                   "giornale messo da parte in «%2», nessun file è stato toccato. Se è la "
                   "stessa cartella, rimasta rinominata a metà, «moltavo-cli --undo %1» ridà "
                   "ai file i nomi di prima.")
            .arg(report.directory, report.journal);
    }
    return {};
}

} // namespace

void writeRecoveryReports(const std::vector<RecoveryReport> &reports)
{
    for (const RecoveryReport &report : reports)
        writeError(message(report));
}
