// SPDX-License-Identifier: MIT
#include "recoverybox.h"

#include "failurebox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

QString paragraph(const RecoveryReport &report)
{
    using Outcome = RecoveryReport::Outcome;
    switch (report.outcome) {
    case Outcome::PutBack: {
        QString text = QCoreApplication::translate(
                           "RecoveryBox", "Un'operazione interrotta in «%1» è stata annullata: "
                                          "%2 file hanno riavuto il nome di prima.")
                           .arg(report.directory)
                           .arg(report.restored);
        if (!report.kept.isEmpty())
            text += u'\n' + QCoreApplication::translate(
                                "RecoveryBox",
                                "Non è stato possibile ridare il vecchio nome a questi file:\n%1")
                                .arg(report.kept.join(u'\n'));
        return text;
    }
    case Outcome::Damaged:
        return QCoreApplication::translate("RecoveryBox",
                                           "Il giornale «%1» è danneggiato o incompleto: messo "
                                           "da parte, nessun file è stato toccato.")
            .arg(report.journal);
    case Outcome::Foreign:
        return QCoreApplication::translate("RecoveryBox",
                                           "«%1» non è un giornale di Moltavo: messo da parte, "
                                           "nessun file è stato toccato.")
            .arg(report.journal);
    case Outcome::DirectoryGone:
        return QCoreApplication::translate("RecoveryBox",
                                           "La cartella «%1» di un'operazione interrotta non c'è "
                                           "più: giornale messo da parte in «%2», nessun file è "
                                           "stato toccato.")
            .arg(report.directory, report.journal);
    case Outcome::DirectoryChanged:
        return QCoreApplication::translate("RecoveryBox",
                                           "«%1» non è più la cartella di un'operazione "
                                           "interrotta: giornale messo da parte in «%2», nessun "
                                           "file è stato toccato. Se è la stessa cartella, "
                                           "rimasta rinominata a metà, «moltavo-cli --undo %1» "
                                           "ridà ai file i nomi di prima.")
            .arg(report.directory, report.journal);
    }
    return {};
}

} // namespace

void showRecoveryReports(const std::vector<RecoveryReport> &reports)
{
    if (reports.empty())
        return;
    QStringList paragraphs;
    bool allPutBack = true;
    for (const RecoveryReport &report : reports) {
        paragraphs << paragraph(report);
        allPutBack = allPutBack && report.outcome == RecoveryReport::Outcome::PutBack &&
                     report.kept.isEmpty();
    }
    QMessageBox box(allPutBack ? QMessageBox::Information : QMessageBox::Warning, QString(),
                    paragraphs.join(QStringLiteral("\n\n")), QMessageBox::Ok);
    box.setWindowIcon(moltavoIcon());
    box.exec();
}
