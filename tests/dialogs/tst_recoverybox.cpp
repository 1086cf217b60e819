// SPDX-License-Identifier: MIT
// The box that tells at the window's start what was done about batches cut short: every
// journal refused is named with its reason, and no folder's name can hide what it says.
#include "messagebox.h"
#include "usermessage.h"

#include "dialoghelpers.h"
#include "modaldriver.h"

#include <QMessageBox>
#include <QtTest>

Q_DECLARE_METATYPE(RecoveryReport)

class TestRecoveryBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void eachReportIsTold_data();
    void eachReportIsTold();
};

void TestRecoveryBox::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestRecoveryBox::eachReportIsTold_data()
{
    QTest::addColumn<RecoveryReport>("report");
    QTest::addColumn<QString>("told");

    RecoveryReport folder;
    folder.outcome = RecoveryReport::Outcome::Refused;
    folder.refusal = JournalRefusal::StateFolderNotOwned;
    folder.journal = QStringLiteral("/home/anna/.local/state/moltavo");
    QTest::newRow("state-folder-of-another-user")
        << folder
        << "I giornali in «/home/anna/.local/state/moltavo» non sono stati letti: la cartella "
           "dei giornali appartiene a un altro utente. Nessun file è stato toccato.";

    RecoveryReport giant;
    giant.outcome = RecoveryReport::Outcome::Refused;
    giant.refusal = JournalRefusal::TooLarge;
    giant.journal = QStringLiteral("/s/1.journal.damaged");
    QTest::newRow("giant-journal")
        << giant
        << "Il giornale «/s/1.journal.damaged» non è stato usato: il giornale è più grande di "
           "quanto dice la sua intestazione. Nessun file è stato toccato.";

    RecoveryReport escaped;
    escaped.directory = QStringLiteral("/tmp/photos\x1b[2J");
    escaped.restored = 2;
    QTest::newRow("control-characters-in-the-folder")
        << escaped
        << "Un'operazione interrotta in «/tmp/photos␛[2J» è stata annullata: 2 file hanno "
           "riavuto il nome di prima.";
}

void TestRecoveryBox::eachReportIsTold()
{
    QFETCH(RecoveryReport, report);
    QFETCH(QString, told);
    QString text;
    ModalDriver driver;
    driver.then<QMessageBox>([&text](QMessageBox *box) {
        text = box->text();
        QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
    });
    showMessage(nullptr, describe(std::vector<RecoveryReport>{report}));
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u";")));
    QCOMPARE(text, told);
}

QTEST_MAIN(TestRecoveryBox)
#include "tst_recoverybox.moc"
