// SPDX-License-Identifier: MIT
#include "recoverymessages.h"

#include "console.h"
#include "journalrefusalreason.h"
#include "visiblename.h"

#include <QCoreApplication>

namespace {

QString visibleNames(const QStringList &names)
{
    QStringList visible;
    for (const QString &name : names)
        visible << visibleName(name);
    return visible.join(u'\n');
}

QString message(const RecoveryReport &report)
{
    using Outcome = RecoveryReport::Outcome;
    switch (report.outcome) {
    case Outcome::PutBack: {
        QString text = QCoreApplication::translate(
                           "moltavo-cli",
                           "moltavo-cli: un'operazione interrotta in «%1» è stata annullata: %2 "
                           "file hanno riavuto il nome di prima.")
                           .arg(visibleName(report.directory))
                           .arg(report.restored);
        if (!report.kept.isEmpty())
            text += u'\n' + QCoreApplication::translate(
                                "moltavo-cli",
                                "Non è stato possibile ridare il vecchio nome a questi file:\n%1")
                                .arg(visibleNames(report.kept));
        return text;
    }
    case Outcome::Damaged:
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: il giornale «%1» è danneggiato o incompleto: messo da parte, "
                   "nessun file è stato toccato.")
            .arg(visibleName(report.journal));
    case Outcome::Foreign:
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: «%1» non è un giornale di Moltavo: messo da parte, nessun file "
                   "è stato toccato.")
            .arg(visibleName(report.journal));
    case Outcome::DirectoryGone:
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: la cartella «%1» di un'operazione interrotta non c'è più: "
                   "giornale messo da parte in «%2», nessun file è stato toccato.")
            .arg(visibleName(report.directory), visibleName(report.journal));
    case Outcome::DirectoryChanged:
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: «%1» non è più la cartella di un'operazione interrotta: "
                   "giornale messo da parte in «%2», nessun file è stato toccato. Se è la "
                   "stessa cartella, rimasta rinominata a metà, «moltavo-cli --undo %1» ridà "
                   "ai file i nomi di prima.")
            .arg(visibleName(report.directory), visibleName(report.journal));
    case Outcome::Refused:
        if (refusesStateFolder(report.refusal))
            return QCoreApplication::translate(
                       "moltavo-cli",
                       "moltavo-cli: i giornali in «%1» non sono stati letti: %2. Nessun file è "
                       "stato toccato.")
                .arg(visibleName(report.journal), journalRefusalReason(report.refusal));
        return QCoreApplication::translate(
                   "moltavo-cli",
                   "moltavo-cli: il giornale «%1» non è stato usato: %2. Nessun file è stato "
                   "toccato.")
            .arg(visibleName(report.journal), journalRefusalReason(report.refusal));
    }
    return {};
}

} // namespace

void writeRecoveryReports(const std::vector<RecoveryReport> &reports)
{
    for (const RecoveryReport &report : reports)
        writeError(message(report));
}
