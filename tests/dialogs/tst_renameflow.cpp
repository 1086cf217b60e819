// SPDX-License-Identifier: MIT
#include "newname.h"
#include "preview.h"
#include "renameflow.h"
#include "renamefaults.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "testfolder.h"

#include "fileset.h"
#include "renameoutcome.h"
#include "renameplan.h"
#include "undoplan.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString failureTitle = QStringLiteral("Moltavo has failed -_-'");
const QString confirmationText = QStringLiteral("I files sono stati rinominati come indicato.");

const QStringList threeImages{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"};

constexpr uid_t nobody = 65534;

bool setOwnerAndMode(const QString &path, uid_t owner, mode_t mode)
{
    const QByteArray bytes = QFile::encodeName(path);
    return ::chown(bytes.constData(), owner, owner) == 0 && ::chmod(bytes.constData(), mode) == 0;
}

// Runs this test's row again as nobody, in `folder` made ready by root: IMG_0012 and IMG_0013
// nobody's own, the other two either read-only to nobody or, in a shared (sticky) folder of
// root's, root's files that anyone may write.
bool showAsNobody(const TestFolder &folder, const QString &leftOut, const char *row)
{
    const bool shared = leftOut == QLatin1String("other-users");
    const QString home = folder.parentPath();
    bool ready = setOwnerAndMode(home, 0, 0755) &&
                 setOwnerAndMode(folder.path(), shared ? 0 : nobody, shared ? 01777 : 0755);
    for (const char *name : {"IMG_0012.jpg", "IMG_0013.jpg"})
        ready = ready && setOwnerAndMode(folder.filePath(name), nobody, 0644);
    for (const char *name : {"IMG_0014.jpg", "IMG_0015.jpg"})
        ready = ready &&
                setOwnerAndMode(folder.filePath(name), shared ? 0 : nobody, shared ? 0666 : 0444);
    for (const char *own : {"/state", "/config"})
        ready = ready && QDir().mkdir(home + own) && setOwnerAndMode(home + own, nobody, 0700);
    if (!ready)
        return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MOLTAVO_LEFT_OUT_FOLDER"), folder.path());
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("setpriv"),
                  {"--reuid=65534", "--regid=65534", "--clear-groups",
                   QCoreApplication::applicationFilePath(),
                   QStringLiteral("countLineSaysWhatIsLeftOut:") + QLatin1String(row)});
    const bool passed = process.waitForFinished(60000) &&
                        process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!passed)
        qWarning().noquote() << process.readAll();
    return passed;
}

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
    // Answers by the box's default button, else its only one.
    auto answer(std::function<void()> beforeClosing = {})
    {
        return [this, beforeClosing](QMessageBox *box) {
            seen.append({box->windowTitle(), box->text(), box->parentWidget(), box->icon(),
                         int(box->buttons().size()), !box->windowIcon().isNull(),
                         box->informativeText()});
            if (beforeClosing)
                beforeClosing();
            QAbstractButton *button = box->defaultButton();
            if (!button) {
                QCOMPARE(box->buttons().size(), 1);
                button = box->buttons().constFirst();
            }
            QTest::mouseClick(button, Qt::LeftButton);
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

// A failure box as every failure of the program shows it, over the window the user was in.
template <typename Window> void verifyFailureBox(const SeenBox &box)
{
    QCOMPARE(box.title, failureTitle);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QVERIFY(qobject_cast<Window *>(box.parent));
    QVERIFY2(box.text.endsWith(QStringLiteral("Sorry!")), qPrintable(box.text));
}

// The name window as a refusal leaves it: the text typed, all of it selected, to be mended.
void verifyNameKept(NewName *window, const QString &typed)
{
    QLineEdit *edit = nameEditOf(window);
    QCOMPARE(edit->text(), typed);
    QCOMPARE(edit->selectedText(), typed);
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

// Counts the paint events of the widget it filters.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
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
    void init();
    void cleanup();
    void typicalRun();
    void emptyFiles();
    void linkedExampleStaysInItsFolder();
    void nameLeftUnchanged_data();
    void nameLeftUnchanged();
    void annullaInPreviewThenOkAgain();
    void correctingARowPlansAgain_data();
    void correctingARowPlansAgain();
    void correctingAHandPickedRow();
    void refusalsShownInTheirRows_data();
    void refusalsShownInTheirRows();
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
    void filesGivenByHandAreTheOnlyOnesRenamed_data();
    void filesGivenByHandAreTheOnlyOnesRenamed();
    void stoppedBatchLeavesTheFolderAsBefore();
    void undoFromTheSuccessBox();
    void undoThatCannotBeDoneLeavesTheBatch();
    void countLineSaysWhatIsLeftOut_data();
    void countLineSaysWhatIsLeftOut();
};

// Each test starts without journals: a folder of an earlier test may come back at the same
// place on the disk, and its last batch with it.
void TestRenameFlow::init()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    QVERIFY(!state.isEmpty());
    QVERIFY(QDir(state + QStringLiteral("/moltavo")).removeRecursively());
}

void TestRenameFlow::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestRenameFlow::typicalRun()
{
    TestFolder folder(threeImages + QStringList{"IMG_0012.png", "notes.txt"});
    DebugLines debug;
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) {
            QVERIFY(qobject_cast<NewName *>(preview->parentWidget()));
            QVERIFY(preview->parentWidget()->isHidden());
            QVERIFY(!preview->windowIcon().isNull());
            QCOMPARE(preview->findChild<QLabel *>()->text(),
                     QString::fromUtf8("3 file come «IMG_*.jpg»"));
            const QList<QListView *> views = namesViews(preview);
            QCOMPARE(shownNames(views.at(0)), threeImages);
            QCOMPARE(shownNames(views.at(1)),
                     QStringList({"Holiday 0012.jpg", "Holiday 0013.jpg", "Holiday 0014.jpg"}));
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QVERIFY(debug.lines.contains(QStringLiteral("pattern \"IMG_*.jpg\"")));
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(boxes.seen.at(0).details, QStringLiteral("File rinominati: 3."));
    QCOMPARE(boxes.seen.at(0).buttons, 2);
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
    const QStringList elsewhere =
        QDir(folder.parentPath() + QStringLiteral("/elsewhere")).entryList(QDir::Files, QDir::Name);
    RenameFlow flow(folder.filePath("IMG_1.jpg"));

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 1.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) {
            QCOMPARE(shownNames(namesViews(preview).at(0)),
                     QStringList({"IMG_1.jpg", "IMG_2.jpg"}));
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(),
             QStringList({"Holiday 1.jpg -> " + folder.parentPath() + "/elsewhere/photo.jpg",
                          "Holiday 2.jpg = IMG_2.jpg"}));
    QCOMPARE(
        QDir(folder.parentPath() + QStringLiteral("/elsewhere")).entryList(QDir::Files, QDir::Name),
        elsewhere);
}

void TestRenameFlow::emptyFiles()
{
    // A hidden example is not collected, so there is nothing to rename: the box says why, and
    // the window is back with the name.
    TestFolder folder({".IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = folder.state();
    RenameFlow flow(folder.filePath(".IMG_0012.jpg"));

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, ".Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<QMessageBox>(boxes.answer())
        .then<NewName>([](NewName *window) {
            verifyNameKept(window, ".Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Annulla"));
        });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{"Non c'è nessun file da rinominare.\nSorry!"});
    QCOMPARE(boxes.seen.at(0).details,
             QStringLiteral("il file d'esempio è nascosto (il suo nome comincia con «.»)."));
    verifyFailureBox<NewName>(boxes.seen.at(0));
    QCOMPARE(folder.state(), before);
}

void TestRenameFlow::nameLeftUnchanged_data()
{
    QTest::addColumn<QStringList>("names");

    QTest::newRow("latin-1") << QStringList{QString::fromUtf8("Città_0012.jpg"),
                                            QString::fromUtf8("Città_0013.jpg")};
    QTest::newRow("outside-latin-1") << QStringList{QString::fromUtf8("Σπίτι 日本_1.txt"),
                                                    QString::fromUtf8("Σπίτι 日本_2.txt")};
}

void TestRenameFlow::nameLeftUnchanged()
{
    QFETCH(QStringList, names);
    TestFolder folder(names);
    RenameFlow flow(folder.filePath(names.first()));

    // A batch made before, which must stay the one to take back.
    QVERIFY(folder.write("a_1.txt", "a_1.txt"));
    const FileSet earlierFiles = FileSet::byPattern(folder.filePath("a_1.txt"));
    const RenamePlan earlier(earlierFiles, "b_1.txt");
    QVERIFY(carryOut(earlier).succeeded);
    const QStringList before = folder.state();

    ModalDriver driver;
    driver.then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Ok")); })
        .then<Preview>([names](Preview *preview) {
            // Every file would keep its own, true name: there is nothing to do.
            QCOMPARE(shownNames(namesViews(preview).at(1)), names);
            QVERIFY(!buttonWithText(preview, "Ok")->isEnabled());
            QVERIFY(preview->findChild<QLabel *>()->text().contains(
                QString::fromUtf8("Non c'è niente da rinominare")));
            QTest::keyClick(preview, Qt::Key_Return);
            QVERIFY(preview->isVisible() || preview->result() != Preview::Rename);
            QVERIFY(clickButton(preview, "Annulla"));
        })
        .then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(), before);
    const UndoPlan undo(folder.path());
    QVERIFY(undo.isReady());
    QCOMPARE(undo.oldNames().at(0), QStringLiteral("b_1.txt"));
}

void TestRenameFlow::annullaInPreviewThenOkAgain()
{
    TestFolder folder(threeImages);
    const QStringList before = folder.state();
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([&](Preview *preview) {
            QVERIFY(clickButton(preview, "Annulla"));
            QCOMPARE(folder.state(), before);
        });

    Boxes boxes;
    driver
        .then<NewName>([](NewName *window) {
            verifyNameKept(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) {
            QCOMPARE(shownNames(namesViews(preview).at(0)), threeImages);
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(boxes.answer());
    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                          "Holiday 0014.jpg = IMG_0014.jpg"}));
}

void TestRenameFlow::correctingARowPlansAgain_data()
{
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("refused");

    // Numbered from 1 in the order of the names, until a row says the number was shifted.
    QTest::newRow("counting-becomes-an-offset")
        << "Holiday 4.jpg" << QStringList{"Holiday 1.jpg", "Holiday 2.jpg", "Holiday 4.jpg"}
        << false;
    QTest::newRow("no-reading-fits")
        << "zzz.txt" << QStringList{"Holiday 1.jpg", "Holiday 2.jpg", "zzz.txt"} << true;
}

// F2 on a new name corrects it in place: the flow learns from the example and the corrected
// row together, and the preview shows the new plan with the files left out still out.
void TestRenameFlow::correctingARowPlansAgain()
{
    QFETCH(QString, corrected);
    QFETCH(QStringList, shown);
    QFETCH(bool, refused);
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0015.jpg"});
    const QStringList before = folder.state();
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 1.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([&](Preview *preview) {
            QListView *view = namesViews(preview).at(1);
            QCOMPARE(shownNames(view),
                     QStringList({"Holiday 1.jpg", "Holiday 2.jpg", "Holiday 3.jpg"}));
            view->setFocus();
            view->setCurrentIndex(view->model()->index(1, 1));
            QTest::keyClick(view, Qt::Key_Space);
            view->setCurrentIndex(view->model()->index(2, 1));
            QTest::keyClick(view, Qt::Key_F2);
            auto *editor = view->findChild<QLineEdit *>();
            QVERIFY(editor);
            QCOMPARE(editor->text(), QStringLiteral("Holiday 3.jpg"));
            editor->selectAll();
            QTest::keyClicks(editor, corrected);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(shownNames(view), shown);
            QVERIFY(!preview->checks().isChecked(1));
            const QModelIndex row = view->model()->index(2, 1);
            QCOMPARE(row.data(Qt::DecorationRole).isValid(), refused);
            QCOMPARE(row.data(Qt::FontRole).value<QFont>().italic(), !refused);
            QVERIFY(clickButton(preview, refused ? "Annulla" : "Ok"));
        });
    if (refused)
        driver.then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });
    else
        driver.then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(),
             refused ? before
                     : QStringList({"Holiday 1.jpg = IMG_0012.jpg", "Holiday 4.jpg = IMG_0015.jpg",
                                    "IMG_0013.jpg = IMG_0013.jpg"}));
}

// A hand-picked file of another shape is corrected as any row: the example and the correction
// are learned from together over the files of the preview, and the folder's others stay out.
void TestRenameFlow::correctingAHandPickedRow()
{
    TestFolder folder(
        {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0015.jpg", "DSC_0020.jpg", "DSC_0021.jpg"});
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 1.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>(
            [](Preview *preview) { QVERIFY(clickButton(preview, "Seleziona manualmente")); })
        .then<QFileDialog>(
            [&folder](QFileDialog *chooser) { choose(chooser, {folder.filePath("DSC_0020.jpg")}); })
        .then<Preview>([](Preview *preview) {
            QListView *view = namesViews(preview).at(1);
            // Counted in the order of the names, the hand-picked file first.
            QCOMPARE(shownNames(view), QStringList({"Holiday 0.jpg", "Holiday 1.jpg",
                                                    "Holiday 2.jpg", "Holiday 3.jpg"}));
            view->setFocus();
            view->setCurrentIndex(view->model()->index(0, 1));
            QTest::keyClick(view, Qt::Key_F2);
            auto *editor = view->findChild<QLineEdit *>();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, "Holiday 9.jpg");
            QTest::keyClick(editor, Qt::Key_Return);
            // Each number shifted instead, the hand-picked file's as well.
            QTRY_COMPARE(shownNames(view), QStringList({"Holiday 1.jpg", "Holiday 2.jpg",
                                                        "Holiday 4.jpg", "Holiday 9.jpg"}));
            QCOMPARE(shownNames(namesViews(preview).at(0)),
                     QStringList({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0015.jpg", "DSC_0020.jpg"}));
            QVERIFY(view->model()->index(3, 1).data(Qt::FontRole).value<QFont>().italic());
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(),
             QStringList({"DSC_0021.jpg = DSC_0021.jpg", "Holiday 1.jpg = IMG_0012.jpg",
                          "Holiday 2.jpg = IMG_0013.jpg", "Holiday 4.jpg = IMG_0015.jpg",
                          "Holiday 9.jpg = DSC_0020.jpg"}));
}

void TestRenameFlow::refusalsShownInTheirRows_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    // Entries put in the way beforehand: "dir:<name>" or "link:<name>" (a dangling link).
    QTest::addColumn<QStringList>("obstacles");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QString>("said");
    // Entries of the folder once the marked rows were left out, one by one until Ok could
    // rename the rest; none when it never could.
    QTest::addColumn<QStringList>("renamed");

    QTest::newRow("name-held-by-a-folder")
        << threeImages << "Holiday 0012.jpg" << QStringList{"dir:Holiday 0014.jpg"} << QList<int>{2}
        << "1 col nome di un altro file della cartella"
        << QStringList{"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                       "Holiday 0014.jpg/", "IMG_0014.jpg = IMG_0014.jpg"};
    QTest::newRow("dangling-link-at-target")
        << threeImages << "Holiday 0012.jpg" << QStringList{"link:Holiday 0013.jpg"}
        << QList<int>{1} << "1 col nome di un altro file della cartella"
        << QStringList{"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0014.jpg = IMG_0014.jpg",
                       "IMG_0013.jpg = IMG_0013.jpg"};
    QTest::newRow("chain-beside-a-held-name")
        << QStringList{"a1_2_3.txt", "a3_1_2.txt", "a4_5_6.txt"} << "a2_3_1.txt"
        << QStringList{"dir:a5_6_4.txt"} << QList<int>{2}
        << "1 col nome di un altro file della cartella"
        << QStringList{"a2_3_1.txt = a1_2_3.txt", "a1_2_3.txt = a3_1_2.txt",
                       "a4_5_6.txt = a4_5_6.txt"};
    // 130 two-byte characters: under 255 characters, over 255 bytes.
    QTest::newRow("name-over-255-bytes")
        << threeImages << QString(130, QChar(0xe9)) + QStringLiteral(" 0012.jpg") << QStringList()
        << QList<int>{0, 1, 2} << "3 con un nome troppo lungo" << QStringList();
    QTest::newRow("duplicates") << QStringList{"IMG_0012.jpg", "IMG_0013.jpg"} << "Holiday.jpg"
                                << QStringList() << QList<int>{0, 1}
                                << "2 con lo stesso nuovo nome di un altro"
                                << QStringList{"Holiday.jpg = IMG_0013.jpg",
                                               "IMG_0012.jpg = IMG_0012.jpg"};
    // Only a warning: the files are renamed as shown.
    QTest::newRow("extension-lost")
        << threeImages << "Holiday 0012" << QStringList() << QList<int>{0, 1, 2}
        << "3 con un'altra estensione"
        << QStringList{"Holiday 0012 = IMG_0012.jpg", "Holiday 0013 = IMG_0013.jpg",
                       "Holiday 0014 = IMG_0014.jpg"};
}

// What the folder or the other files stand in the way of is marked in its row before Ok, which
// renames nothing until those files are left out.
void TestRenameFlow::refusalsShownInTheirRows()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(QStringList, obstacles);
    QFETCH(QList<int>, marked);
    QFETCH(QString, said);
    QFETCH(QStringList, renamed);
    TestFolder folder(names);
    for (const QString &obstacle : obstacles) {
        const QString name = obstacle.section(u':', 1);
        if (obstacle.startsWith(QStringLiteral("dir:")))
            QVERIFY(QDir(folder.path()).mkdir(name));
        else
            QVERIFY(QFile::link(folder.parentPath() + QStringLiteral("/written-through"),
                                folder.filePath(name)));
    }
    const QStringList before = folder.state();
    DebugLines debug;
    RenameFlow flow(folder.filePath(names.first()));

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([typed](NewName *window) {
            typeName(window, typed);
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([&](Preview *preview) {
            QListView *view = namesViews(preview).at(1);
            QList<int> shownMarked;
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                if (view->model()->index(row, 1).data(Qt::DecorationRole).isValid())
                    shownMarked << row;
            }
            QCOMPARE(shownMarked, marked);
            const QString countLine = preview->findChild<QLabel *>("countLabel")->text();
            QVERIFY2(countLine.contains(said), qPrintable(countLine));
            QPushButton *ok = buttonWithText(preview, "Ok");
            view->setFocus();
            for (const int row : marked) {
                if (ok->isEnabled())
                    break;
                view->setCurrentIndex(view->model()->index(row, 1));
                QTest::keyClick(view, Qt::Key_Space);
            }
            QCOMPARE(ok->isEnabled(), !renamed.isEmpty());
            QVERIFY(clickButton(preview, ok->isEnabled() ? "Ok" : "Annulla"));
        });
    if (renamed.isEmpty())
        driver.then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });
    else
        driver.then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    if (renamed.isEmpty()) {
        QCOMPARE(folder.state(), before);
        return;
    }
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    const QStringList after = folder.state();
    for (const QString &entry : renamed)
        QVERIFY2(after.contains(entry), qPrintable(after.join(u", ")));
    if (QTest::currentDataTag() == QByteArray("duplicates")) {
        QVERIFY2(containsRun(debug.lines,
                             {"trovati duplicati", "\"Holiday.jpg\"", "\"Holiday.jpg\"", ""}),
                 qPrintable(debug.lines.join(u'\n')));
    }
}

// A hand-picked file that the renaming does not fit is a row without a new name, to be left
// out; the others are renamed.
void TestRenameFlow::procedureFailure()
{
    // Files of the example's shape always fit; a hand-picked "notes" has no tokens from the
    // number on, which the renaming keeps.
    TestFolder folder(threeImages + QStringList{"notes"});
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>(
            [](Preview *preview) { QVERIFY(clickButton(preview, "Seleziona manualmente")); })
        .then<QFileDialog>([&folder](QFileDialog *chooser) {
            choose(chooser, {folder.filePath("IMG_0013.jpg"), folder.filePath("notes")});
        })
        .then<Preview>([](Preview *preview) {
            QListView *view = namesViews(preview).at(1);
            QCOMPARE(shownNames(view),
                     QStringList({"Holiday 0012.jpg", "Holiday 0013.jpg", "Holiday 0014.jpg", ""}));
            QVERIFY(view->model()->index(3, 1).data(Qt::DecorationRole).isValid());
            const QString countLine = preview->findChild<QLabel *>("countLabel")->text();
            QVERIFY2(countLine.contains(QStringLiteral("1 a cui la regola non si applica")),
                     qPrintable(countLine));
            QPushButton *ok = buttonWithText(preview, "Ok");
            QVERIFY(!ok->isEnabled());
            view->setFocus();
            view->setCurrentIndex(view->model()->index(3, 1));
            QTest::keyClick(view, Qt::Key_Delete);
            QVERIFY(ok->isEnabled());
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                          "Holiday 0014.jpg = IMG_0014.jpg", "notes = notes"}));
}

// Each refusal, and each failure of a batch, says its own cause, leaves every name as it was
// and brings the name window back with the typed text, to be mended.
void TestRenameFlow::batchFailureLeavesEveryName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    // Entries put in the way beforehand: "dir:<name>" or "link:<name>" (a dangling link).
    QTest::addColumn<QStringList>("obstacles");
    // A file that appears while the preview is shown, after the listing.
    QTest::addColumn<QString>("appearing");
    // The error the second rename of the batch fails with; 0: none.
    QTest::addColumn<int>("fault");
    // Known before any file is touched: no preview then.
    QTest::addColumn<bool>("refusedAtOnce");
    QTest::addColumn<QString>("headline");
    // A pattern the box's details begin with.
    QTest::addColumn<QString>("reason");

    const QString undone = QStringLiteral(" La rinomina è stata annullata: ogni file ha il nome "
                                          "di prima.\nSorry!");
    const QString notPlainHeadline =
        QStringLiteral("Il nuovo nome non è un semplice nome di "
                       "file: nessun file è stato rinominato.\nSorry!");
    const QString notPlain =
        QStringLiteral("un nome di file non contiene «/» e non è «.» né «..».");
    QTest::newRow("target-appears-after-listing")
        << threeImages << "Holiday 0012.jpg" << QStringList() << "Holiday 0013.jpg" << 0 << false
        << "Un altro file ha preso uno dei nuovi nomi." + undone
        << QRegularExpression::escape(
               "IMG_0013.jpg → Holiday 0013.jpg: esiste già un file con questo nome");
    QTest::newRow("permission-denied")
        << threeImages << "Holiday 0012.jpg" << QStringList() << QString() << EACCES << false
        << "Non hai il permesso di rinominare un file di questa cartella." + undone
        // The files go in the order the folder lists them: any of them may be the second.
        << QStringLiteral("IMG_(\\d{4})\\.jpg → Holiday \\1\\.jpg: permesso negato");
    QTest::newRow("slash-typed") << threeImages << "../x_0012.jpg" << QStringList() << QString()
                                 << 0 << true << notPlainHeadline
                                 << QRegularExpression::escape("IMG_0012.jpg → ../x_0012.jpg: " +
                                                               notPlain);
    QTest::newRow("path-into-a-subdirectory")
        << threeImages << "sub/x_0012.jpg" << QStringList{"dir:sub"} << QString() << 0 << true
        << notPlainHeadline
        << QRegularExpression::escape("IMG_0012.jpg → sub/x_0012.jpg: " + notPlain);
    QTest::newRow("empty-name") << threeImages << "" << QStringList() << QString() << 0 << true
                                << "Il nuovo nome è vuoto: nessun file è stato rinominato.\nSorry!"
                                << QRegularExpression::escape(
                                       QStringLiteral("Scrivi il nuovo nome del file d'esempio."));
}

void TestRenameFlow::batchFailureLeavesEveryName()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(QStringList, obstacles);
    QFETCH(QString, appearing);
    QFETCH(int, fault);
    QFETCH(bool, refusedAtOnce);
    QFETCH(QString, headline);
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
    RenameFlow flow(folder.filePath(names.first()));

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
            RenameFaults::disarm();
            if (fault != 0)
                RenameFaults::arm(RenameFaults::Call::Renameat2, 1, fault);
            QVERIFY(clickButton(preview, "Ok"));
        });
    }
    // The batch is undone before the box tells of it; then the name is there to be mended.
    driver.then<QMessageBox>(boxes.answer([&] { whileBoxShown = folder.state(); }))
        .then<NewName>([typed](NewName *window) {
            verifyNameKept(window, typed);
            QVERIFY(clickButton(window, "Annulla"));
        });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    RenameFaults::disarm();
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u";")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{headline});
    QVERIFY2(QRegularExpression(u'^' + reason).match(boxes.seen.at(0).details).hasMatch(),
             qPrintable(boxes.seen.at(0).details));
    if (refusedAtOnce)
        verifyFailureBox<NewName>(boxes.seen.at(0));
    else
        verifyFailureBox<Preview>(boxes.seen.at(0));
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
        << QStringList{"05-07-2011.jpg", "07-05-2011.jpg", "03-03-2011.jpg"} << "07-05-2011.jpg"
        << QStringList{"03-03-2011.jpg = 03-03-2011.jpg", "05-07-2011.jpg = 07-05-2011.jpg",
                       "07-05-2011.jpg = 05-07-2011.jpg"};
}

void TestRenameFlow::renamesInAnOrderThatWorks()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    TestFolder folder(names);
    RenameFlow flow(folder.filePath(names.first()));

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([typed](NewName *window) {
            typeName(window, typed);
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Ok")); })
        .then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(), after);
}

void TestRenameFlow::undoThatFailsIsReported()
{
    TestFolder folder(threeImages);
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));
    // The third rename fails; of the two renames undone, the second (the first file's) fails.
    // The files go in the order the folder lists them, whatever their names.
    RenameFaults::arm(RenameFaults::Call::Renameat2, 2, EIO);
    RenameFaults::arm(RenameFaults::Call::Renameat2, 4, EIO);

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Ok")); })
        .then<QMessageBox>(boxes.answer())
        .then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    RenameFaults::disarm();
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    // The failure, and the file that kept its new name, in one box.
    QCOMPARE(boxes.seen.size(), 1);
    verifyFailureBox<Preview>(boxes.seen.at(0));
    QCOMPARE(boxes.seen.at(0).text,
             QStringLiteral("Un file non si è potuto rinominare. La rinomina è stata annullata, "
                            "ma non è stato possibile ridare il vecchio nome a 1 file, che hanno "
                            "tenuto quello nuovo.\nSorry!"));
    const QRegularExpressionMatch details =
        QRegularExpression(
            QStringLiteral("^IMG_(\\d{4})\\.jpg → Holiday \\1\\.jpg: Input/output "
                           "error\nHoliday (\\d{4})\\.jpg: ha tenuto il nuovo nome$"))
            .match(boxes.seen.at(0).details);
    QVERIFY2(details.hasMatch(), qPrintable(boxes.seen.at(0).details));
    const QString kept = details.captured(2);
    QVERIFY(kept != details.captured(1));
    QStringList after;
    for (const QString number : {"0012", "0013", "0014"})
        after << (number == kept ? QStringLiteral("Holiday %1.jpg = IMG_%1.jpg")
                                 : QStringLiteral("IMG_%1.jpg = IMG_%1.jpg"))
                     .arg(number);
    after.sort();
    QCOMPARE(folder.state(), after);
}

void TestRenameFlow::manualSelection_data()
{
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("after");

    // The example still teaches the renaming, also to a file of another shape.
    QTest::newRow("another-shape")
        << QStringList{"DSC_0020.jpg"} << threeImages + QStringList{"DSC_0020.jpg"}
        << QStringList{"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                       "Holiday 0014.jpg = IMG_0014.jpg", "Holiday 0020.jpg = DSC_0020.jpg"};
    // A file the preview already shows is not shown twice.
    QTest::newRow("one-already-shown")
        << QStringList{"IMG_0013.jpg", "DSC_0020.jpg"} << threeImages + QStringList{"DSC_0020.jpg"}
        << QStringList{"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                       "Holiday 0014.jpg = IMG_0014.jpg", "Holiday 0020.jpg = DSC_0020.jpg"};
    QTest::newRow("only-already-shown")
        << QStringList{"IMG_0014.jpg"} << threeImages
        << QStringList{"DSC_0020.jpg = DSC_0020.jpg", "Holiday 0012.jpg = IMG_0012.jpg",
                       "Holiday 0013.jpg = IMG_0013.jpg", "Holiday 0014.jpg = IMG_0014.jpg"};
}

// Files picked by hand join those of the preview; those the user left out stay out.
void TestRenameFlow::manualSelection()
{
    QFETCH(QStringList, picked);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, after);
    TestFolder folder(threeImages + QStringList{"DSC_0020.jpg", "IMG_0015.jpg"});
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    QStringList pickedPaths;
    for (const QString &name : picked)
        pickedPaths << folder.filePath(name);
    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) {
            QListView *view = namesViews(preview).at(0);
            view->setFocus();
            view->setCurrentIndex(view->model()->index(3, 0));
            QTest::keyClick(view, Qt::Key_Space);
            QVERIFY(clickButton(preview, "Seleziona manualmente"));
        })
        .then<QFileDialog>([&](QFileDialog *chooser) {
            QCOMPARE(chooser->directory().absolutePath(), folder.path());
            QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFiles);
            QVERIFY(!chooser->windowIcon().isNull());
            QCOMPARE(chooser->windowTitle(), QStringLiteral("Scegli i file da aggiungere"));
            // Nothing is picked until the user picks it.
            const QStringList selected = chooser->selectedFiles();
            QVERIFY2(selected.isEmpty() || selected == QStringList{folder.path()},
                     qPrintable(selected.join(u", ")));
            choose(chooser, pickedPaths);
        })
        .then<Preview>([&](Preview *preview) {
            QStringList expected = shown;
            expected.insert(3, QStringLiteral("IMG_0015.jpg"));
            QCOMPARE(shownNames(namesViews(preview).at(0)), expected);
            QVERIFY(!preview->checks().isChecked(3));
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(), after + QStringList{"IMG_0015.jpg = IMG_0015.jpg"});
}

void TestRenameFlow::handPickedFilesStayForTheNextOk()
{
    TestFolder folder(threeImages + QStringList{"DSC_0020.jpg"});
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>(
            [](Preview *preview) { QVERIFY(clickButton(preview, "Seleziona manualmente")); })
        .then<QFileDialog>(
            [&folder](QFileDialog *chooser) { choose(chooser, {folder.filePath("DSC_0020.jpg")}); })
        .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Annulla")); });

    Boxes boxes;
    driver.then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Ok")); })
        .then<Preview>([](Preview *preview) {
            QCOMPARE(shownNames(namesViews(preview).at(0)),
                     threeImages + QStringList{"DSC_0020.jpg"});
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(boxes.answer());
    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                          "Holiday 0014.jpg = IMG_0014.jpg", "Holiday 0020.jpg = DSC_0020.jpg"}));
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
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    const auto selectManually = [](Preview *preview) {
        QVERIFY(clickButton(preview, "Seleziona manualmente"));
    };
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>(selectManually);
    for (int run = 0; run < nestedRuns; ++run) {
        driver
            .then<QFileDialog>([&folder](QFileDialog *chooser) {
                choose(chooser, {folder.filePath("IMG_0013.jpg")});
            })
            .then<Preview>(selectManually);
    }
    // Back to the preview the user came from, with its files.
    driver.then<QFileDialog>([](QFileDialog *chooser) { chooser->reject(); })
        .then<Preview>([](Preview *preview) {
            QCOMPARE(shownNames(namesViews(preview).at(0)), threeImages);
            QVERIFY(clickButton(preview, "Annulla"));
        })
        .then<NewName>([](NewName *window) {
            verifyNameKept(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Annulla"));
        });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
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
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    QStringList picked{elsewhere.filePath("IMG_0013.jpg")};
    if (withOneInside)
        picked.prepend(folder.filePath("IMG_0014.jpg"));
    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>(
            [](Preview *preview) { QVERIFY(clickButton(preview, "Seleziona manualmente")); })
        .then<QFileDialog>([picked](QFileDialog *chooser) { choose(chooser, picked); })
        .then<QMessageBox>(boxes.answer())
        .then<Preview>([](Preview *preview) {
            QCOMPARE(shownNames(namesViews(preview).at(0)), threeImages);
            QVERIFY(clickButton(preview, "Annulla"));
        })
        .then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.seen.size(), 1);
    verifyFailureBox<Preview>(boxes.seen.at(0));
    QCOMPARE(boxes.seen.at(0).details.section(u'\n', 0, 0), elsewhere.filePath("IMG_0013.jpg"));
    QCOMPARE(folder.state(), before);
    QCOMPARE(elsewhere.state(), elsewhereBefore);
}

// As moltavo-cli's FILE arguments: only these, each once, and only from the example's folder.
void TestRenameFlow::filesGivenByHandAreTheOnlyOnesRenamed_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("chosen-files") << QStringList{"IMG_0014.jpg", "scan 7.png"}
                                  << QStringList{"Holiday 0014.jpg = IMG_0014.jpg",
                                                 "Holiday 7.png = scan 7.png",
                                                 "IMG_0012.jpg = IMG_0012.jpg",
                                                 "IMG_0013.jpg = IMG_0013.jpg"};
    QTest::newRow("same-file-given-twice-taken-once")
        << QStringList{"IMG_0014.jpg", "./IMG_0014.jpg", "IMG_0014.jpg"}
        << QStringList{"Holiday 0014.jpg = IMG_0014.jpg", "IMG_0012.jpg = IMG_0012.jpg",
                       "IMG_0013.jpg = IMG_0013.jpg", "scan 7.png = scan 7.png"};
}

void TestRenameFlow::filesGivenByHandAreTheOnlyOnesRenamed()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, after);
    TestFolder folder(threeImages + QStringList{"scan 7.png"});
    QStringList paths;
    for (const QString &name : files)
        paths << folder.filePath(name);
    RenameFlow flow(folder.filePath("IMG_0012.jpg"), paths);

    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) {
            QVERIFY(preview->findChild<QLabel *>()->text().contains(QStringLiteral("file scelti")));
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(), QStringList{confirmationText});
    QCOMPARE(folder.state(), after);
}

// A batch held up at its sixth rename: its box counts and keeps painting, and its Annulla
// stops the batch and takes back what was done, journaled like any failure.
void TestRenameFlow::stoppedBatchLeavesTheFolderAsBefore()
{
    QStringList names;
    for (int i = 10; i < 30; ++i)
        names << QStringLiteral("IMG_00%1.jpg").arg(i);
    TestFolder folder(names);
    const QStringList before = folder.state();
    RenameFlow flow(folder.filePath("IMG_0010.jpg"));

    std::atomic_bool release{false};
    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0010.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([&](Preview *preview) {
            RenameFaults::arm(RenameFaults::Call::Renameat2, 5, 0, [&release] {
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            });
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QProgressDialog>([&](QProgressDialog *progress) {
            // The window behind stays on screen.
            QVERIFY(qobject_cast<Preview *>(progress->parentWidget()));
            QVERIFY(progress->parentWidget()->isVisible());
            QTRY_VERIFY(progress->labelText().contains(QStringLiteral("5 di 20 file rinominati")));
            // The windows' thread is free: a repaint asked for comes.
            PaintCounter paints;
            progress->installEventFilter(&paints);
            progress->update();
            QTRY_VERIFY(paints.count >= 1);
            progress->removeEventFilter(&paints);
            QVERIFY(clickButton(progress, "Annulla"));
            release = true;
        })
        .then<QMessageBox>(boxes.answer())
        .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Annulla")); })
        .then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    release = true;
    RenameFaults::disarm();
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(),
             QStringList{"La rinomina è stata interrotta: ogni file ha il nome di prima."});
    QCOMPARE(boxes.seen.at(0).icon, QMessageBox::Information);
    QCOMPARE(folder.state(), before);
    QCOMPARE(UndoPlan(folder.path()).problem(), UndoPlan::Problem::NothingToUndo);
}

// "Annulla la rinomina" takes the batch back as moltavo-cli --undo does, and the name window
// is back for another try, whose batch can be taken back in turn.
void TestRenameFlow::undoFromTheSuccessBox()
{
    TestFolder folder(threeImages);
    const QStringList before = folder.state();
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    QStringList afterBatch;
    const auto undoBatch = [&](QMessageBox *box) {
        afterBatch = folder.state();
        QVERIFY(clickButton(box, "Annulla la rinomina"));
    };
    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Ok")); })
        .then<QMessageBox>(undoBatch)
        .then<QMessageBox>(boxes.answer())
        .then<NewName>([](NewName *window) {
            verifyNameKept(window, "Holiday 0012.jpg");
            typeName(window, "Trip 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) {
            QCOMPARE(shownNames(namesViews(preview).at(0)), threeImages);
            QVERIFY(clickButton(preview, "Ok"));
        })
        .then<QMessageBox>(undoBatch)
        .then<QMessageBox>(boxes.answer())
        .then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(afterBatch,
             QStringList({"Trip 0012.jpg = IMG_0012.jpg", "Trip 0013.jpg = IMG_0013.jpg",
                          "Trip 0014.jpg = IMG_0014.jpg"}));
    QCOMPARE(boxes.texts(), QStringList(2, "I files hanno riavuto i nomi di prima."));
    QCOMPARE(boxes.seen.at(0).details,
             QStringLiteral("File che hanno riavuto il vecchio nome: 3."));
    QCOMPARE(folder.state(), before);
    QCOMPARE(UndoPlan(folder.path()).problem(), UndoPlan::Problem::NothingToUndo);
}

// A file of the batch renamed again by someone else: the box says which, nothing is touched,
// and the success box is back, for the user to leave the batch as it is.
void TestRenameFlow::undoThatCannotBeDoneLeavesTheBatch()
{
    TestFolder folder(threeImages);
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    QStringList afterBatch;
    Boxes boxes;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Ok")); })
        .then<QMessageBox>([&](QMessageBox *box) {
            QVERIFY(
                QFile::rename(folder.filePath("Holiday 0013.jpg"), folder.filePath("mine.jpg")));
            afterBatch = folder.state();
            QVERIFY(clickButton(box, "Annulla la rinomina"));
        })
        .then<QMessageBox>(boxes.answer())
        .then<QMessageBox>(boxes.answer());

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QVERIFY(driver.finished());
    QCOMPARE(boxes.texts(),
             QStringList({"Nessun file è stato rinominato.\nSorry!", confirmationText}));
    QVERIFY2(boxes.seen.at(0).details.contains(QStringLiteral("«Holiday 0013.jpg» non c'è più")),
             qPrintable(boxes.seen.at(0).details));
    QCOMPARE(folder.state(), afterBatch);
}

void TestRenameFlow::countLineSaysWhatIsLeftOut_data()
{
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<QString>("countLine");
    QTest::newRow("read-only") << "read-only"
                               << QString::fromUtf8(
                                      "2 file come «IMG_*.jpg»; 2 esclusi: sola lettura");
    QTest::newRow("other-users") << "other-users"
                                 << QString::fromUtf8(
                                        "2 file come «IMG_*.jpg»; 2 esclusi: di altri utenti");
}

// Files of the shape that the user may not change are named above the lists, with why. Root
// may change every file: as root, the test makes the folder and runs itself as nobody in it.
void TestRenameFlow::countLineSaysWhatIsLeftOut()
{
    QFETCH(QString, leftOut);
    QFETCH(QString, countLine);
    const QByteArray given = qgetenv("MOLTAVO_LEFT_OUT_FOLDER");
    std::optional<TestFolder> made;
    if (given.isEmpty()) {
        made.emplace(threeImages + QStringList{"IMG_0015.jpg"});
        if (::geteuid() == 0) {
            QVERIFY(showAsNobody(*made, leftOut, QTest::currentDataTag()));
            return;
        }
        if (leftOut == "other-users")
            QSKIP("needs root to make files of two users");
        for (const char *name : {"IMG_0014.jpg", "IMG_0015.jpg"})
            QVERIFY(QFile::setPermissions(made->filePath(name), QFile::ReadOwner));
    }
    const QString folder = given.isEmpty() ? made->path() : QFile::decodeName(given);
    RenameFlow flow(folder + QStringLiteral("/IMG_0012.jpg"));

    QString shown;
    ModalDriver driver;
    driver
        .then<NewName>([](NewName *window) {
            typeName(window, "Holiday 0012.jpg");
            QVERIFY(clickButton(window, "Ok"));
        })
        .then<Preview>([&](Preview *preview) {
            shown = preview->findChild<QLabel *>()->text();
            QVERIFY(clickButton(preview, "Annulla"));
        })
        .then<NewName>([](NewName *window) { QVERIFY(clickButton(window, "Annulla")); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QVERIFY2(driver.errors().isEmpty(), qPrintable(driver.errors().join(u"; ")));
    QCOMPARE(shown, countLine);
}

QTEST_MAIN(TestRenameFlow)
#include "tst_renameflow.moc"
