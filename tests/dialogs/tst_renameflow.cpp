// SPDX-License-Identifier: MIT
#include "newname.h"
#include "preview.h"
#include "renamefaults.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "testfolder.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QtTest>

namespace {

const QString failureTitle = QStringLiteral("Moltavo has failed -_-'");
const QString renameFailedText = QString::fromUtf8(
        "Uno o più nomi non sono stati ritenuti validi, quindi\n"
        "l'operazione di rinominazione dei file è stata annullata.\nSorry!");
const QString duplicatesText = QString::fromUtf8(
        "Il programma non è stato in grado di capire\n"
        "come rinominare correttamente i files. Sorry!");
const QString procedureFailedText = QStringLiteral(
        "Il programma ha incontrato dei problemi\n"
        "nella fase di indentificazione della procedura\n"
        "di rinominazione. Sorry!");
const QString confirmationText = QStringLiteral("I files sono stati rinominati come indicato.");

const QStringList threeImages{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"};

// What a message box showed, taken before it is answered.
struct SeenBox
{
    QString title;
    QString text;
    QWidget *parent;
    QMessageBox::Icon icon;
    int buttons;
    bool hasWindowIcon;
    QString details;
};

// Answers every message box by its one button, and keeps what each showed.
class Boxes
{
public:
    // `beforeClosing` runs while the box is still open, as if another program acted meanwhile.
    auto answer(std::function<void()> beforeClosing = {})
    {
        return [this, beforeClosing](QMessageBox *box) {
            seen.append({box->windowTitle(), box->text(), box->parentWidget(), box->icon(),
                         int(box->buttons().size()), !box->windowIcon().isNull(),
                         box->informativeText()});
            if (beforeClosing)
                beforeClosing();
            QCOMPARE(box->buttons().size(), 1);
            QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
        };
    }

    QStringList texts() const
    {
        QStringList all;
        for (const SeenBox &box : seen)
            all << box.text;
        return all;
    }

    QList<SeenBox> seen;
};

// A failure box as every failure of the program shows it.
void verifyFailureBox(const SeenBox &box, QWidget *parent)
{
    QCOMPARE(box.title, failureTitle);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.parent, parent);
    QVERIFY2(box.text.endsWith(QStringLiteral("Sorry!")), qPrintable(box.text));
}

// Keeps the debug lines written while it lives.
class DebugLines
{
public:
    DebugLines()
    {
        current = this;
        previous = qInstallMessageHandler(&DebugLines::handle);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtDebugMsg && current)
            current->lines << text;
        else if (previous)
            previous(type, context, text);
    }

    static inline DebugLines *current = nullptr;
    static inline QtMessageHandler previous = nullptr;
};

bool containsRun(const QStringList &lines, const QStringList &run)
{
    for (qsizetype i = 0; i + run.size() <= lines.size(); ++i) {
        if (lines.mid(i, run.size()) == run)
            return true;
    }
    return false;
}

// Picks files in the file dialog as a user who types their names and presses Open.
void choose(QFileDialog *dialog, const QStringList &paths)
{
    auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(fileName);
    QStringList quoted;
    for (const QString &path : paths)
        quoted << u'"' + path + u'"';
    fileName->setText(quoted.join(u' '));
    QTest::keyClick(fileName, Qt::Key_Return);
}

} // namespace

class TestRenameFlow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void typicalRun();
    void emptyFiles();
    void linkedExampleStaysInItsFolder();
    void nameLeftUnchanged_data();
    void nameLeftUnchanged();
    void annullaInPreviewThenOkAgain();
    void thePreviewCannotBeEdited();
    void duplicates();
    void procedureFailure();
    void batchFailureLeavesEveryName_data();
    void batchFailureLeavesEveryName();
    void renamesInAnOrderThatWorks_data();
    void renamesInAnOrderThatWorks();
    void undoThatFailsIsReported();
    void manualSelection_data();
    void manualSelection();
    void handPickedFilesStayForTheNextOk();
    void manualSelectionCancelled_data();
    void manualSelectionCancelled();
    void manualSelectionFromAnotherDirectory_data();
    void manualSelectionFromAnotherDirectory();
};

void TestRenameFlow::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestRenameFlow::typicalRun()
{
    TestFolder folder(threeImages + QStringList{"IMG_0012.png", "notes.txt"});
    DebugLines debug;
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));
    QVERIFY(debug.lines.contains(QStringLiteral("pattern \"IMG_*.jpg\"")));

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([&dialog](Preview *preview) {
                QVERIFY(dialog.isHidden());
                QCOMPARE(preview->parentWidget(), &dialog);
                QVERIFY(!preview->windowIcon().isNull());
                const QList<QListView *> views = namesViews(preview);
                QCOMPARE(shownNames(views.at(0)), threeImages);
                QCOMPARE(shownNames(views.at(1)),
                         QStringList({"Holiday 0012.jpg", "Holiday 0013.jpg",
                                      "Holiday 0014.jpg"}));
                QVERIFY(clickButton(preview, "Ok"));
            })
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QVERIFY(!boxes.seen.at(0).parent);
    QVERIFY(boxes.seen.at(0).hasWindowIcon);
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                          "Holiday 0014.jpg = IMG_0014.jpg", "IMG_0012.png = IMG_0012.png",
                          "notes.txt = notes.txt"}));
    QVERIFY2(containsRun(debug.lines, {"contenuto di proc:", "\"Holiday\"", "\" \"", "\"**2\""}),
             qPrintable(debug.lines.join(u'\n')));
    QCOMPARE(debug.lines.count(QStringLiteral("trovata una sequenza a partire da: 2")), 3);
}

// The example is a link into another folder: the files renamed are those beside the link,
// the link itself among them, as a link.
void TestRenameFlow::linkedExampleStaysInItsFolder()
{
    TestFolder folder({"IMG_2.jpg"});
    QVERIFY(QDir().mkpath(folder.parentPath() + QStringLiteral("/elsewhere")));
    for (const char *name : {"photo.jpg", "IMG_5.jpg", "IMG_6.jpg"}) {
        QFile file(folder.parentPath() + QStringLiteral("/elsewhere/") + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(QStringLiteral("../elsewhere/photo.jpg"), folder.filePath("IMG_1.jpg")));
    const QStringList elsewhere = QDir(folder.parentPath() + QStringLiteral("/elsewhere"))
                                          .entryList(QDir::Files, QDir::Name);
    NewName dialog(QFileInfo(folder.filePath("IMG_1.jpg")));

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 1.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) {
                QCOMPARE(shownNames(namesViews(preview).at(0)),
                         QStringList({"IMG_1.jpg", "IMG_2.jpg"}));
                QVERIFY(clickButton(preview, "Ok"));
            })
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(),
             QStringList({"Holiday 1.jpg -> " + folder.parentPath() + "/elsewhere/photo.jpg",
                          "Holiday 2.jpg = IMG_2.jpg"}));
    QCOMPARE(QDir(folder.parentPath() + QStringLiteral("/elsewhere"))
                     .entryList(QDir::Files, QDir::Name),
             elsewhere);
}

void TestRenameFlow::emptyFiles()
{
    // A hidden example is not collected, so there is nothing to rename: the box says why, and
    // the window is back with the name.
    TestFolder folder({".IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath(".IMG_0012.jpg")));

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, ".Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<QMessageBox>(boxes.answer())
            .then<NewName>([](NewName *window) {
                QCOMPARE(window->findChild<QLineEdit *>()->text(),
                         QStringLiteral(".Holiday 0012.jpg"));
                QVERIFY(clickButton(window, "Annulla"));
            });

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{"Non c'è nessun file da rinominare. Sorry!"});
    QCOMPARE(boxes.seen.at(0).details,
             QStringLiteral("il file d'esempio è nascosto (il suo nome comincia con «.»)."));
    verifyFailureBox(boxes.seen.at(0), &dialog);
    QCOMPARE(folder.state(), before);
}

void TestRenameFlow::nameLeftUnchanged_data()
{
    QTest::addColumn<QStringList>("names");

    QTest::newRow("latin-1") << QStringList{QString::fromUtf8("Città_0012.jpg"),
                                            QString::fromUtf8("Città_0013.jpg")};
    QTest::newRow("outside-latin-1")
            << QStringList{QString::fromUtf8("Σπίτι 日本_1.txt"), QString::fromUtf8("Σπίτι 日本_2.txt")};
}

void TestRenameFlow::nameLeftUnchanged()
{
    QFETCH(QStringList, names);
    TestFolder folder(names);
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath(names.first())));

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Ok")); })
            .then<Preview>([names](Preview *preview) {
                // Every file keeps its own, true name: that is done at once.
                QCOMPARE(shownNames(namesViews(preview).at(1)), names);
                QVERIFY(clickButton(preview, "Ok"));
            })
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(), before);
}

void TestRenameFlow::annullaInPreviewThenOkAgain()
{
    TestFolder folder(threeImages);
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    // One driver for both runs: an idle one would take the second run for a stray window.
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Annulla")); });
    QCOMPARE(dialog.exec(), int(NewName::ShowAgain));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(), before);

    Boxes boxes;
    driver.then<NewName>([](NewName *window) {
                QCOMPARE(nameEditOf(window)->text(), QStringLiteral("Holiday 0012.jpg"));
                QVERIFY(clickButton(window, "Ok"));
            })
            .then<Preview>([](Preview *preview) {
                QCOMPARE(shownNames(namesViews(preview).at(0)), threeImages);
                QVERIFY(clickButton(preview, "Ok"));
            })
            .then<QMessageBox>(boxes.answer());
    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                          "Holiday 0014.jpg = IMG_0014.jpg"}));
}

void TestRenameFlow::thePreviewCannotBeEdited()
{
    TestFolder folder(threeImages);
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) {
                QListView *newNames = namesViews(preview).at(1);
                newNames->setFocus();
                newNames->setCurrentIndex(newNames->model()->index(1, 0));
                QTest::keyClick(newNames, Qt::Key_F2);
                QVERIFY(!newNames->findChild<QLineEdit *>());
                QVERIFY(clickButton(preview, "Ok"));
            })
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                          "Holiday 0014.jpg = IMG_0014.jpg"}));
}

void TestRenameFlow::duplicates()
{
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = folder.state();
    DebugLines debug;
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<QMessageBox>(boxes.answer([&dialog] { QVERIFY(dialog.isVisible()); }))
            // The window is back with the typed name, for the user to mend it.
            .then<NewName>([](NewName *window) {
                QCOMPARE(nameEditOf(window)->text(), QStringLiteral("Holiday.jpg"));
                QVERIFY(clickButton(window, "Annulla"));
            });

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{duplicatesText});
    QCOMPARE(boxes.seen.at(0).details,
             QStringLiteral("Più file avrebbero lo stesso nuovo nome:\nHoliday.jpg"));
    verifyFailureBox(boxes.seen.at(0), &dialog);
    QVERIFY2(containsRun(debug.lines,
                         {"trovati duplicati", "\"Holiday.jpg\"", "\"Holiday.jpg\"", ""}),
             qPrintable(debug.lines.join(u'\n')));
    QCOMPARE(folder.state(), before);
}

void TestRenameFlow::procedureFailure()
{
    // Files of the example's shape always fit; a hand-picked "notes" has no tokens from the
    // number on, which the renaming keeps.
    TestFolder folder(threeImages + QStringList{"notes"});
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) {
                QVERIFY(clickButton(preview, "Seleziona manualmente"));
            })
            .then<QFileDialog>([&folder](QFileDialog *chooser) {
                choose(chooser, {folder.filePath("IMG_0013.jpg"), folder.filePath("notes")});
            })
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::ProcedureFailed));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(driver.answered(), QStringList({"NewName", "Preview", "QFileDialog", "QMessageBox"}));
    QCOMPARE(boxes.texts(), QStringList{procedureFailedText});
    QCOMPARE(boxes.seen.at(0).details,
             QStringLiteral("Il nuovo nome non si può ricavare per «notes»."));
    verifyFailureBox(boxes.seen.at(0), nullptr);
    QVERIFY(!boxes.seen.at(0).hasWindowIcon);
    QCOMPARE(folder.state(), before);
}

void TestRenameFlow::batchFailureLeavesEveryName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    // Entries put in the way beforehand: "dir:<name>" or "link:<name>" (a dangling link).
    QTest::addColumn<QStringList>("obstacles");
    // A file that appears while the preview is shown, after the listing.
    QTest::addColumn<QString>("appearing");
    // Known before any file is touched: no preview then.
    QTest::addColumn<bool>("refusedAtOnce");
    QTest::addColumn<QString>("reason");

    const QString held = QStringLiteral("esiste già un altro file con questo nome.");
    const QString notPlain = QStringLiteral("il nuovo nome non è un semplice nome di file.");
    QTest::newRow("failure-at-last-entry")
            << threeImages << "Holiday 0012.jpg" << QStringList{"dir:Holiday 0014.jpg"}
            << QString() << true << "IMG_0014.jpg → Holiday 0014.jpg: " + held;
    QTest::newRow("dangling-link-at-target")
            << threeImages << "Holiday 0012.jpg" << QStringList{"link:Holiday 0013.jpg"}
            << QString() << true << "IMG_0013.jpg → Holiday 0013.jpg: " + held;
    QTest::newRow("chain-then-failure")
            << QStringList{"a1_2_3.txt", "a3_1_2.txt", "a4_5_6.txt"} << "a2_3_1.txt"
            << QStringList{"dir:a5_6_4.txt"} << QString() << true
            << "a4_5_6.txt → a5_6_4.txt: " + held;
    QTest::newRow("target-appears-after-listing")
            << threeImages << "Holiday 0012.jpg" << QStringList() << "Holiday 0013.jpg" << false
            << "IMG_0013.jpg → Holiday 0013.jpg: esiste già un file con questo nome";
    // 130 two-byte characters: under 255 characters, over 255 bytes.
    const QString longName = QString(130, QChar(0xe9)) + QStringLiteral(" 0012.jpg");
    QTest::newRow("name-over-255-bytes")
            << threeImages << longName << QStringList() << QString() << false
            << "IMG_0012.jpg → " + longName + ": il nome è troppo lungo";
    QTest::newRow("path-out-of-the-directory")
            << threeImages << "../x_0012.jpg" << QStringList() << QString() << true
            << "IMG_0012.jpg → ../x_0012.jpg: " + notPlain;
    QTest::newRow("path-into-a-subdirectory")
            << threeImages << "sub/x_0012.jpg" << QStringList{"dir:sub"} << QString() << true
            << "IMG_0012.jpg → sub/x_0012.jpg: " + notPlain;
}

void TestRenameFlow::batchFailureLeavesEveryName()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(QStringList, obstacles);
    QFETCH(QString, appearing);
    QFETCH(bool, refusedAtOnce);
    QFETCH(QString, reason);
    TestFolder folder(names);
    for (const QString &obstacle : obstacles) {
        const QString name = obstacle.section(u':', 1);
        if (obstacle.startsWith(QStringLiteral("dir:")))
            QVERIFY(QDir(folder.path()).mkdir(name));
        else
            QVERIFY(QFile::link(folder.parentPath() + QStringLiteral("/written-through"),
                                folder.filePath(name)));
    }
    NewName dialog(QFileInfo(folder.filePath(names.first())));

    QStringList before = folder.state();
    QStringList parentBefore = folder.parentState();
    QStringList whileBoxShown;
    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([typed](NewName *window) {
        typeName(window, typed);
        QVERIFY(clickButton(window, "Ok"));
    });
    if (!refusedAtOnce) {
        driver.then<Preview>([&](Preview *preview) {
            if (!appearing.isEmpty())
                QVERIFY(folder.write(appearing, "appeared"));
            before = folder.state();
            parentBefore = folder.parentState();
            QVERIFY(clickButton(preview, "Ok"));
        });
    }
    // The batch is undone before the box tells of it.
    driver.then<QMessageBox>(boxes.answer([&] { whileBoxShown = folder.state(); }));

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u";")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{renameFailedText});
    QCOMPARE(boxes.seen.at(0).details, reason);
    verifyFailureBox(boxes.seen.at(0), &dialog);
    QCOMPARE(whileBoxShown, before);
    QCOMPARE(folder.state(), before);
    QCOMPARE(folder.parentState(), parentBefore);
}

// Names that one file gives up and another takes, in whatever order the list has them.
void TestRenameFlow::renamesInAnOrderThatWorks_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("shifted-names")
            << QStringList{"a1_5.txt", "a2_3.txt", "a3_2.txt"} << "a5_1.txt"
            << QStringList{"a2_3.txt = a3_2.txt", "a3_2.txt = a2_3.txt", "a5_1.txt = a1_5.txt"};
    QTest::newRow("day-and-month-swapped")
            << QStringList{"05-07-2011.jpg", "07-05-2011.jpg", "03-03-2011.jpg"}
            << "07-05-2011.jpg"
            << QStringList{"03-03-2011.jpg = 03-03-2011.jpg", "05-07-2011.jpg = 07-05-2011.jpg",
                           "07-05-2011.jpg = 05-07-2011.jpg"};
}

void TestRenameFlow::renamesInAnOrderThatWorks()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    TestFolder folder(names);
    NewName dialog(QFileInfo(folder.filePath(names.first())));

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([typed](NewName *window) {
              typeName(window, typed);
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Ok")); })
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(), after);
}

void TestRenameFlow::undoThatFailsIsReported()
{
    TestFolder folder(threeImages);
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));
    // The third rename fails; of the two renames undone, the second (the first file's) fails.
    RenameFaults::arm(RenameFaults::Call::Renameat2, 2, EIO);
    RenameFaults::arm(RenameFaults::Call::Renameat2, 4, EIO);

    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Ok")); })
            .then<QMessageBox>(boxes.answer())
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    RenameFaults::disarm();
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.at(0).text, renameFailedText);
    QCOMPARE(boxes.seen.at(0).details,
             QStringLiteral("IMG_0014.jpg → Holiday 0014.jpg: Input/output error"));
    verifyFailureBox(boxes.seen.at(1), &dialog);
    QVERIFY2(boxes.seen.at(1).text.contains(QStringLiteral("Holiday 0012.jpg")),
             qPrintable(boxes.seen.at(1).text));
    QVERIFY(!boxes.seen.at(1).text.contains(QStringLiteral("Holiday 0013.jpg")));
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "IMG_0013.jpg = IMG_0013.jpg",
                          "IMG_0014.jpg = IMG_0014.jpg"}));
}

void TestRenameFlow::manualSelection_data()
{
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("with-the-example")
            << QStringList{"IMG_0012.jpg", "IMG_0014.jpg"}
            << QStringList{"DSC_0020.jpg = DSC_0020.jpg", "Holiday 0012.jpg = IMG_0012.jpg",
                           "Holiday 0014.jpg = IMG_0014.jpg", "IMG_0013.jpg = IMG_0013.jpg"};
    // The example still teaches the renaming, also to a file of another shape.
    QTest::newRow("without-the-example")
            << QStringList{"IMG_0013.jpg", "DSC_0020.jpg"}
            << QStringList{"Holiday 0013.jpg = IMG_0013.jpg", "Holiday 0020.jpg = DSC_0020.jpg",
                           "IMG_0012.jpg = IMG_0012.jpg", "IMG_0014.jpg = IMG_0014.jpg"};
}

void TestRenameFlow::manualSelection()
{
    QFETCH(QStringList, picked);
    QFETCH(QStringList, after);
    TestFolder folder(threeImages + QStringList{"DSC_0020.jpg"});
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    QStringList pickedPaths;
    for (const QString &name : picked)
        pickedPaths << folder.filePath(name);
    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) {
                QVERIFY(clickButton(preview, "Seleziona manualmente"));
            })
            .then<QFileDialog>([&](QFileDialog *chooser) {
                QCOMPARE(chooser->directory().absolutePath(), folder.path());
                QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFiles);
                QVERIFY(!chooser->windowIcon().isNull());
                QCOMPARE(chooser->windowTitle(), QStringLiteral("Scegli i file da rinominare"));
                // It starts from the files of the preview.
                QStringList selected = chooser->selectedFiles();
                selected.sort();
                QCOMPARE(selected, QStringList({folder.filePath("IMG_0012.jpg"),
                                                folder.filePath("IMG_0013.jpg"),
                                                folder.filePath("IMG_0014.jpg")}));
                choose(chooser, pickedPaths);
            })
            .then<Preview>([&](Preview *preview) {
                QStringList shown = shownNames(namesViews(preview).at(0));
                shown.sort();
                QStringList expected = picked;
                expected.sort();
                QCOMPARE(shown, expected);
                QVERIFY(clickButton(preview, "Ok"));
            })
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(), after);
}

void TestRenameFlow::handPickedFilesStayForTheNextOk()
{
    TestFolder folder(threeImages);
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) {
                QVERIFY(clickButton(preview, "Seleziona manualmente"));
            })
            .then<QFileDialog>([&folder](QFileDialog *chooser) {
                choose(chooser, {folder.filePath("IMG_0013.jpg")});
            })
            .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Annulla")); });
    QCOMPARE(dialog.exec(), int(NewName::ShowAgain));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());

    Boxes boxes;
    driver.then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Ok")); })
            .then<Preview>([](Preview *preview) {
                QCOMPARE(shownNames(namesViews(preview).at(0)), QStringList{"IMG_0013.jpg"});
                QVERIFY(clickButton(preview, "Ok"));
            })
            .then<QMessageBox>(boxes.answer());
    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0013.jpg = IMG_0013.jpg", "IMG_0012.jpg = IMG_0012.jpg",
                          "IMG_0014.jpg = IMG_0014.jpg"}));
}

void TestRenameFlow::manualSelectionCancelled_data()
{
    QTest::addColumn<int>("nestedRuns");

    QTest::newRow("at-the-first-selection") << 0;
    QTest::newRow("after-one-nested-run") << 1;
    QTest::newRow("after-two-nested-runs") << 2;
}

void TestRenameFlow::manualSelectionCancelled()
{
    QFETCH(int, nestedRuns);
    TestFolder folder(threeImages);
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    const auto selectManually = [](Preview *preview) {
        QVERIFY(clickButton(preview, "Seleziona manualmente"));
    };
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>(selectManually);
    for (int run = 0; run < nestedRuns; ++run) {
        driver.then<QFileDialog>([&folder](QFileDialog *chooser) {
                  choose(chooser, {folder.filePath("IMG_0013.jpg")});
              })
                .then<Preview>(selectManually);
    }
    driver.then<QFileDialog>([](QFileDialog *chooser) { chooser->reject(); });

    QCOMPARE(dialog.exec(), int(NewName::SelectionAbandoned));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(), before);
}

void TestRenameFlow::manualSelectionFromAnotherDirectory_data()
{
    QTest::addColumn<bool>("withOneInside");

    QTest::newRow("only-from-elsewhere") << false;
    QTest::newRow("mixed-with-one-inside") << true;
}

void TestRenameFlow::manualSelectionFromAnotherDirectory()
{
    QFETCH(bool, withOneInside);
    TestFolder folder(threeImages);
    TestFolder elsewhere({"IMG_0013.jpg"});
    const QStringList before = folder.state();
    const QStringList elsewhereBefore = elsewhere.state();
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    QStringList picked{elsewhere.filePath("IMG_0013.jpg")};
    if (withOneInside)
        picked.prepend(folder.filePath("IMG_0014.jpg"));
    Boxes boxes;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QVERIFY(clickButton(window, "Ok"));
          })
            .then<Preview>([](Preview *preview) {
                QVERIFY(clickButton(preview, "Seleziona manualmente"));
            })
            .then<QFileDialog>([picked](QFileDialog *chooser) { choose(chooser, picked); })
            .then<QMessageBox>(boxes.answer());

    QCOMPARE(dialog.exec(), int(NewName::Finished));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(boxes.seen.size(), 1);
    verifyFailureBox(boxes.seen.at(0), &dialog);
    QVERIFY2(boxes.seen.at(0).text.contains(elsewhere.filePath("IMG_0013.jpg")),
             qPrintable(boxes.seen.at(0).text));
    QCOMPARE(folder.state(), before);
    QCOMPARE(elsewhere.state(), elsewhereBefore);
}

QTEST_MAIN(TestRenameFlow)
#include "tst_renameflow.moc"
