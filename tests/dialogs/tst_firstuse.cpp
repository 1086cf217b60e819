// SPDX-License-Identifier: MIT
#include "failurebox.h"
#include "newname.h"
#include "preview.h"
#include "renameflow.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "testfolder.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

// What a first-time user meets in the window: a name ready to type over, a typo that costs
// nothing, and windows that fit the screen whatever the name and the scale factor.
class TestFirstUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void typingReplacesTheNameBeforeItsExtension_data();
    void typingReplacesTheNameBeforeItsExtension();
    void aTypoIsMendedInTheSameWindow();
    void windowsFitTheScreen_data();
    void windowsFitTheScreen();
    void theIconComesInEverySize();

private:
    QTemporaryDir configuration;
};

void TestFirstUse::initTestCase()
{
    // The preview remembers its size in the user's settings: these are the test's own.
    QVERIFY(configuration.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
}

void TestFirstUse::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestFirstUse::typingReplacesTheNameBeforeItsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("afterTyping");

    QTest::newRow("with-extension") << "IMG_0012.jpg" << "IMG_0012" << "Holiday 7.jpg";
    QTest::newRow("without-extension") << "IMG_0012" << "IMG_0012" << "Holiday 7";
    QTest::newRow("hidden-style") << ".IMG_0012" << ".IMG_0012" << "Holiday 7";
    QTest::newRow("hidden-style-with-extension")
            << ".IMG_0012.jpg" << ".IMG_0012" << "Holiday 7.jpg";
    QTest::newRow("several-dots")
            << "Holiday.2011.07.jpg" << "Holiday.2011.07" << "Holiday 7.jpg";
    QTest::newRow("archive") << "backup_3.tar.gz" << "backup_3" << "Holiday 7.tar.gz";
    QTest::newRow("ends-with-a-dot") << "IMG_0012." << "IMG_0012" << "Holiday 7.";
}

// As when renaming in a file manager: the first keystroke replaces the name and keeps its
// extension, in a field with room for a long name.
void TestFirstUse::typingReplacesTheNameBeforeItsExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, selected);
    QFETCH(QString, afterTyping);
    NewName dialog(name);

    ModalDriver driver;
    driver.then<NewName>([&](NewName *window) {
        QLineEdit *edit = nameEditOf(window);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectionStart(), 0);
        QCOMPARE(edit->selectedText(), selected);
        QVERIFY2(edit->width() >= 40 * edit->fontMetrics().averageCharWidth(),
                 qPrintable(QString::number(edit->width())));
        QTest::keyClicks(edit, QStringLiteral("Holiday 7"));
        QCOMPARE(edit->text(), afterTyping);
        QTest::keyClick(edit, Qt::Key_Return);
    });

    QCOMPARE(dialog.askName(), std::optional<QString>(afterTyping));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
}

// Files that would take the same name: the preview marks them, and Annulla brings the window
// back with what was typed, to be mended and carried out.
void TestFirstUse::aTypoIsMendedInTheSameWindow()
{
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"});
    RenameFlow flow(folder.filePath("IMG_0012.jpg"));

    QString details;
    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              QTest::keyClicks(nameEditOf(window), QStringLiteral("Holiday"));
              QTest::keyClick(nameEditOf(window), Qt::Key_Return);
          })
            .then<Preview>([&details](Preview *preview) {
                details = preview->findChild<QLabel *>(QStringLiteral("countLabel"))->text();
                QVERIFY(!buttonWithText(preview, "Ok")->isEnabled());
                QVERIFY(clickButton(preview, "Annulla"));
            })
            .then<NewName>([](NewName *window) {
                QLineEdit *edit = nameEditOf(window);
                QCOMPARE(edit->text(), QStringLiteral("Holiday.jpg"));
                edit->setCursorPosition(int(QStringLiteral("Holiday").size()));
                QTest::keyClicks(edit, QStringLiteral(" 0012"));
                QTest::keyClick(edit, Qt::Key_Return);
            })
            .then<Preview>([](Preview *preview) { QVERIFY(clickButton(preview, "Ok")); })
            .then<QMessageBox>([](QMessageBox *box) { box->defaultButton()->click(); });

    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QVERIFY2(details.contains(QStringLiteral("3 con lo stesso nuovo nome di un altro")),
             qPrintable(details));
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                          "Holiday 0014.jpg = IMG_0014.jpg"}));
}

void TestFirstUse::windowsFitTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("length");

    for (const char *window : {"name", "preview", "refusal-box"}) {
        for (int length : {12, 198, 250}) {
            QTest::addRow("%s-%d-characters", window, length) << QString::fromLatin1(window)
                                                               << length;
        }
    }
}

// Every button of the window within the screen, and the window itself unless Qt sizes it: a
// message box takes up to the whole width of a small screen, its frame aside.
void verifyWithinScreen(const QWidget *shown)
{
    const QRect available = shown->screen()->availableGeometry();
    if (!qobject_cast<const QMessageBox *>(shown)) {
        QVERIFY2(available.contains(shown->frameGeometry()),
                 qPrintable(QStringLiteral("%1 × %2 on a screen of %3 × %4")
                                    .arg(shown->frameGeometry().width())
                                    .arg(shown->frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height())));
    }
    const QList<QPushButton *> buttons = shown->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(available.contains(onScreen), qPrintable(button->text()));
    }
}

// Whatever the name, every button stays on the screen. The test runs at the scale factors
// that its registrations set (QT_SCALE_FACTOR), on a screen of 1600 × 900 pixels.
void TestFirstUse::windowsFitTheScreen()
{
    QFETCH(QString, window);
    QFETCH(int, length);
    const QString name = QString(length - 8, u'a') + QStringLiteral("_001.jpg");
    const QString sibling = QString(length - 8, u'a') + QStringLiteral("_002.jpg");
    TestFolder folder({name, sibling});
    const QScreen *screen = QGuiApplication::primaryScreen();
    qInfo("screen %dx%d at scale %g", screen->size().width(), screen->size().height(),
          screen->devicePixelRatio());

    if (window == "refusal-box") {
        RenameFlow flow(folder.filePath(name));
        // The box that names the refused new name, as long as the name.
        ModalDriver driver;
        driver.then<NewName>([length](NewName *shown) {
                  typeName(shown, QStringLiteral("x/") + QString(length - 10, u'b') +
                                      QStringLiteral("_001.jpg"));
                  QVERIFY(clickButton(shown, "Ok"));
              })
                .then<QMessageBox>([](QMessageBox *box) {
                    verifyWithinScreen(box);
                    box->buttons().constFirst()->click();
                })
                .then<NewName>([](NewName *shown) { QVERIFY(clickButton(shown, "Annulla")); });
        QCOMPARE(flow.run(), RenameFlow::End::Finished);
        QCOMPARE(driver.errors(), QStringList());
        QVERIFY(driver.finished());
        return;
    }
    const NameList oldNames = NameList::fromStringList({name});
    const NameList newNames = NameList::fromStringList({u'b' + name});
    Preview preview(oldNames, newNames);
    NewName newName(name);
    QDialog *shown = window == "name" ? static_cast<QDialog *>(&newName) : &preview;
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    verifyWithinScreen(shown);
    shown->hide();
}

void TestFirstUse::theIconComesInEverySize()
{
    const QList<QSize> sizes = moltavoIcon().availableSizes();
    for (int size : {16, 32, 48, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
}

QTEST_MAIN(TestFirstUse)
#include "tst_firstuse.moc"
