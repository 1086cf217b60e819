// SPDX-License-Identifier: MIT
#include "newname.h"
#include "preview.h"
#include "renameflow.h"

#include "opendirectory.h"
#include "volumerules.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "testfolder.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QtTest>

// The window's preview in a folder of a volume that ignores letter case and refuses some
// characters (exFAT, FAT), where volumes.sh points the temporary folder: what the volume
// stands against is marked in its row before Ok.
class TestVolumePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedNamesMarkedInTheirRows_data();
    void refusedNamesMarkedInTheirRows();
};

namespace {

// Takes the tip of column 1 and strips its markup, so that the expected words can be sought in the
// text as a person reads it.
QString toolTip(QListView *view, int row)
{
    QTextDocument tip;
    tip.setHtml(view->model()->index(row, 1).data(Qt::ToolTipRole).toString());
    return tip.toPlainText();
}

} // namespace

// QtTest skips the test functions when this fails, so nothing is renamed unless XDG_STATE_HOME is
// set and the temporary folder's volume ignores case.
void TestVolumePreview::initTestCase()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("XDG_STATE_HOME"));
    const OpenDirectory temporary(QDir::tempPath());
    QVERIFY2(ignoresCase(volumeKind(temporary.descriptor())),
             qPrintable(QDir::tempPath() + QStringLiteral(" ignores no case: run by volumes.sh")));
}

void TestVolumePreview::refusedNamesMarkedInTheirRows_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("said");
    // The folder once the marked row is left out and the rest renamed; empty when nothing can be.
    QTest::addColumn<QStringList>("renamed");

    // The colon goes into both new names, so leaving out row 0 still leaves row 1 refused: Ok
    // stays disabled and the folder must end as it began.
    QTest::newRow("character-the-volume-refuses")
        << QStringList{"IMG_0012.jpg", "IMG_0013.jpg"} << "Holiday: 0012.jpg" << 0
        << "non accetta il carattere «:» nei nomi" << QStringList();
    // Typing Holiday 0012.jpg gives img_0013.jpg the name Holiday 0013.jpg, which this volume
    // takes for the holiday 0013.jpg already there. Row 1 is marked, and without it only
    // img_0012.jpg is renamed.
    QTest::newRow("name-held-in-other-case")
        << QStringList{"img_0012.jpg", "img_0013.jpg", "holiday 0013.jpg"} << "Holiday 0012.jpg"
        << 1 << "in queste o in altre maiuscole e minuscole"
        << QStringList{"Holiday 0012.jpg = img_0012.jpg", "holiday 0013.jpg = holiday 0013.jpg",
                       "img_0013.jpg = img_0013.jpg"};
}

void TestVolumePreview::refusedNamesMarkedInTheirRows()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(int, marked);
    QFETCH(QString, said);
    QFETCH(QStringList, renamed);
    TestFolder folder(names);
    QVERIFY(folder.isValid());
    const QStringList before = folder.state();
    RenameFlow flow(folder.filePath(names.first()));

    // The dialogs block inside flow.run(), so the steps for each of them are laid down before it
    // is called.
    ModalDriver driver;
    driver
        .then<NewName>([typed](NewName *window) {
            typeName(window, typed);
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([&](Preview *preview) {
            QListView *view = namesViews(preview).at(1);
            QVERIFY(view->model()->index(marked, 1).data(Qt::DecorationRole).isValid());
            QVERIFY2(toolTip(view, marked).contains(said), qPrintable(toolTip(view, marked)));
            QPushButton *ok = buttonWithText(preview, "Ok");
            QVERIFY(!ok->isEnabled());
            // Space toggles the tick of the current row, so the marked row must be made current
            // first.
            view->setFocus();
            view->setCurrentIndex(view->model()->index(marked, 1));
            QTest::keyClick(view, Qt::Key_Space);
            QCOMPARE(ok->isEnabled(), !renamed.isEmpty());
            QVERIFY(clickButton(preview, ok->isEnabled() ? "Ok" : "Annulla"));
        });
    // Cancelling the preview leads back to the name window, which has to be cancelled too; a batch
    // carried out ends in a message box instead.
    if (renamed.isEmpty())
        driver.then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });
    else
        driver.then<QMessageBox>([](QMessageBox *box) { box->defaultButton()->click(); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    // Sorting puts capitals before small letters, the order of the expected list: Holiday
    // 0012.jpg, holiday 0013.jpg, img_0013.jpg.
    QStringList after = folder.state();
    after.sort();
    QCOMPARE(after, renamed.isEmpty() ? before : renamed);
}

QTEST_MAIN(TestVolumePreview)
#include "tst_volumepreview.moc"
