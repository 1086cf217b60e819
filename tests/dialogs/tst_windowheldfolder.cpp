// SPDX-License-Identifier: MIT
// The window renames the folder it showed: another folder put at its path while the preview is
// open is never touched, and the user is told.
#include "newname.h"
#include "preview.h"
#include "renameflow.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "testfolder.h"

#include <QMessageBox>
#include <QtTest>

// Drives the rename flow through a scripted chain of modal windows and swaps the shown folder for
// a symlink just before the preview is confirmed. The steps are queued before the flow runs and
// expect the new-name window, the preview, a message box and the new-name window again. Both
// folders hold the same file names, so a rename that merely followed the path would find matching
// files behind the link and change the wrong ones.
class TestWindowHeldFolder : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void folderReplacedByALinkWhileThePreviewIsOpen();
};

void TestWindowHeldFolder::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestWindowHeldFolder::folderReplacedByALinkWhileThePreviewIsOpen()
{
    const QStringList names = {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"};
    TestFolder folder(names);
    TestFolder other(names);
    const QString moved = folder.parentPath() + QStringLiteral("/photos-moved");
    const QStringList ours = folder.state();
    const QStringList theirs = other.state();
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    QString details;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([&](Preview *preview) {
            // The directory stays the same one under a new path, while its old path now leads to
            // the other folder.
            QVERIFY(QDir().rename(folder.path(), moved));
            QVERIFY(QFile::link(other.path(), folder.path()));
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>([&details](QMessageBox *box) {
            details = box->informativeText();
            QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
        })
        .then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u";")));
    QVERIFY(driver.finished());
    QVERIFY2(details.contains("non è più la cartella i cui file sono stati mostrati"),
             qPrintable(details));
    QCOMPARE(other.state(), theirs);
    QCOMPARE(QDir(moved).entryList(QDir::Files, QDir::Name), names);
    // Removing a symlink deletes the link and not its target. It has to go first to free the path
    // for the folder's return, after which the state can be compared with the one taken at the
    // start.
    QVERIFY(QFile::remove(folder.path()));
    QVERIFY(QDir().rename(moved, folder.path()));
    QCOMPARE(folder.state(), ours);
}

QTEST_MAIN(TestWindowHeldFolder)
#include "tst_windowheldfolder.moc"
