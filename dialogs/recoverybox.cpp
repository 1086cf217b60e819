// SPDX-License-Identifier: MIT
#include "recoverybox.h"

#include "failurebox.h"
#include "journalrefusalreason.h"
#include "visiblename.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

// Each name is made visible by itself and only then joined, so the line breaks between names are
// not treated as part of one. An empty list gives an empty text.
QString visibleNames(const QStringList &names)
{
    QStringList visible;
    for (const QString &name : names)
        visible << visibleName(name);
    return visible.join(u'\n');
}

// Makes one paragraph from one report; the outcome decides which of its fields are read. The
// translation context is spelled out in each call, because a free function has no tr of its own.
QString paragraph(const RecoveryReport &report)
{
    using Outcome = RecoveryReport::Outcome;
    switch (report.outcome) {
    case Outcome::PutBack: {
        QString text = QCoreApplication::translate(
                           "RecoveryBox", "Un'operazione interrotta in «%1» è stata annullata: "
                                          "%2 file hanno riavuto il nome di prima.")
                           .arg(visibleName(report.directory))
                           .arg(report.restored);
        // Files that kept their new name do not change the outcome, they only add this second
        // part. Whoever needs to know if all went well must therefore look at the kept list as
        // well, as showRecoveryReports does.
        if (!report.kept.isEmpty())
            text += u'\n' + QCoreApplication::translate(
                                "RecoveryBox",
                                "Non è stato possibile ridare il vecchio nome a questi file:\n%1")
                                .arg(visibleNames(report.kept));
        return text;
    }
    case Outcome::Damaged:
        return QCoreApplication::translate("RecoveryBox",
                                           "Il giornale «%1» è danneggiato o incompleto: messo "
                                           "da parte, nessun file è stato toccato.")
            .arg(visibleName(report.journal));
    case Outcome::Foreign:
        return QCoreApplication::translate("RecoveryBox",
                                           "«%1» non è un giornale di Moltavo: messo da parte, "
                                           "nessun file è stato toccato.")
            .arg(visibleName(report.journal));
    case Outcome::DirectoryGone:
        // Both values go in through one call of arg, so a "%2" that happens to be in the folder's
        // name is not taken for the second marker.
        return QCoreApplication::translate("RecoveryBox",
                                           "La cartella «%1» di un'operazione interrotta non c'è "
                                           "più: giornale messo da parte in «%2», nessun file è "
                                           "stato toccato.")
            .arg(visibleName(report.directory), visibleName(report.journal));
    case Outcome::DirectoryChanged:
        // %1 occurs twice, and arg fills each occurrence: the folder appears in the sentence and
        // again in the command to type.
        return QCoreApplication::translate("RecoveryBox",
                                           "«%1» non è più la cartella di un'operazione "
                                           "interrotta: giornale messo da parte in «%2», nessun "
                                           "file è stato toccato. Se è la stessa cartella, "
                                           "rimasta rinominata a metà, «moltavo-cli --undo %1» "
                                           "ridà ai file i nomi di prima.")
            .arg(visibleName(report.directory), visibleName(report.journal));
    case Outcome::Refused:
        // When the refusal concerns the folder, the journal field is worded as the place where the
        // journals lie; otherwise it names a single journal.
        if (refusesStateFolder(report.refusal))
            return QCoreApplication::translate("RecoveryBox",
                                               "I giornali in «%1» non sono stati letti: %2. "
                                               "Nessun file è stato toccato.")
                .arg(visibleName(report.journal), journalRefusalReason(report.refusal));
        return QCoreApplication::translate("RecoveryBox",
                                           "Il giornale «%1» non è stato usato: %2. Nessun file "
                                           "è stato toccato.")
            .arg(visibleName(report.journal), journalRefusalReason(report.refusal));
    }
    // Reached when no case matched: the report then adds an empty paragraph. With no default in
    // the switch, the compiler can warn of an outcome left without a case.
    return {};
}

} // namespace

// Gathers all reports into a single box and returns once the user has closed it; with no reports
// nothing is shown.
void showRecoveryReports(const std::vector<RecoveryReport> &reports)
{
    if (reports.empty())
        return;
    QStringList paragraphs;
    bool allPutBack = true;
    for (const RecoveryReport &report : reports) {
        paragraphs << paragraph(report);
        // Once false it stays false, so one report is enough to make the box a warning: of three
        // put back, one with a single file in its kept list does it.
        allPutBack = allPutBack && report.outcome == RecoveryReport::Outcome::PutBack &&
                     report.kept.isEmpty();
    }
    // A blank line separates the reports, while within one report the lines follow directly. The
    // box has no parent to take a window icon from, so it is given one below.
    QMessageBox box(allPutBack ? QMessageBox::Information : QMessageBox::Warning, QString(),
                    paragraphs.join(QStringLiteral("\n\n")), QMessageBox::Ok);
    box.setWindowIcon(moltavoIcon());
    box.exec();
}
