// SPDX-License-Identifier: MIT
#include "newname.h"
#include "preview.h"
#include "renameflow.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "renamefaults.h"
#include "testfolder.h"

#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

// Runs the name window, alone and inside a whole rename run, and checks what it shows, how keys
// and buttons end it and what it hands back. Where a window is modal, the test queues its answers
// in a ModalDriver before the blocking call; the driver polls from the nested event loop, so the
// answers run before askName() or run() returns, and the driver's errors are read afterwards. The
// slots ending in _data supply the rows that their namesakes fetch. The slow collection test also
// watches the progress box with its own timer, independently of the driver.
class TestNewName : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void showsTheExampleAsItIs_data();
    void showsTheExampleAsItIs();
    void enterInNameEditPressesOk();
    void endings_data();
    void endings();
    void saysItIsWorkingOnASlowCollection_data();
    void saysItIsWorkingOnASlowCollection();
};

// Qt Test runs this after each test row, failed ones included. The leftovers are hidden before the
// check, so a window that one row leaves open is reported there and cannot stand in front of the
// next row's windows.
void TestNewName::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestNewName::showsTheExampleAsItIs_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "IMG_0012.jpg";
    // Read as rich text, "<b>" would vanish and "&amp;" would shrink to "&", so the exact
    // comparisons fail if the label or the tooltip interprets the name.
    QTest::newRow("markup-characters") << "a<b>&amp; c_1.txt";
    QTest::newRow("quotes") << "say \"hi\" 'there'_1.txt";
    QTest::newRow("latin-1-accents") << QString::fromUtf8("Città_1.jpg");
    QTest::newRow("outside-latin-1")
            << QString::fromUtf8("Σπίτι 日本 \U0001F600 €_1.txt");
    // HTML folds a run of spaces into one; the tooltip has to keep the two and the three spaces of
    // this name.
    QTest::newRow("space-runs") << "Holiday  2011   07.jpg";
    QTest::newRow("arabic") << QString::fromUtf8("صورة العطلة 12.jpg");
    QTest::newRow("hebrew-then-latin") << QString::fromUtf8("חופשה Rome_3.jpg");
}

// The name reads as it is, left to right whatever its script, in an upright face that has its
// glyphs.
void TestNewName::showsTheExampleAsItIs()
{
    QFETCH(QString, name);
    TestFolder folder({name});
    QVERIFY(folder.isValid());

    NewName dialog(name);
    // findChildren() follows the order in which children were added, so the indexes below depend
    // on the old name's label coming before the prompt.
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2);

    QLabel *oldName = labels.at(0);
    QCOMPARE(oldName->textFormat(), Qt::PlainText);
    // U+2066 and U+2069 isolate the name as left-to-right text, so a right-to-left name cannot
    // move the quotes around it.
    QCOMPARE(oldName->text(), QStringLiteral("Vecchio nome: \"") + QChar(0x2066) + name +
                                      QChar(0x2069) + u'"');
    QVERIFY(!oldName->font().italic());
    // The tooltip is HTML. Turning it back into plain text shows what the user reads, and it must
    // equal the name exactly.
    QTextDocument tip;
    tip.setHtml(oldName->toolTip());
    QCOMPARE(tip.toPlainText(), name);

    QCOMPARE(shownText(labels.at(1)->text()), QStringLiteral("Inserisci un nuovo nome:"));
    QCOMPARE(labels.at(1)->buddy(), nameEditOf(&dialog));
    QLineEdit *edit = nameEditOf(&dialog);
    QCOMPARE(edit->text(), name);
    // Laid out from the left: the end of the name is where the name's width ends.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // With the cursor after the last character, the x of its rectangle tells how far from the
    // field's left edge the text ends. Text aligned to the right of a wide field would fail the
    // bound.
    edit->end(false);
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    QVERIFY2(end <= edit->fontMetrics().horizontalAdvance(name) + 12,
             qPrintable(QString::number(end)));
    dialog.hide();
}

void TestNewName::enterInNameEditPressesOk()
{
    NewName dialog("IMG_0012.jpg");
    QPushButton *ok = buttonWithText(&dialog, "Ok");
    QVERIFY(ok);
    QVERIFY(ok->isDefault());
    // The returned name alone would not tell how the window was accepted. One click counted here
    // shows that Return went through the default button, and only once.
    QSignalSpy okClicked(ok, &QPushButton::clicked);

    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
        typeName(window, "Holiday 0012.jpg");
        QTest::keyClick(nameEditOf(window), Qt::Key_Return);
    });

    QCOMPARE(dialog.askName(), std::optional<QString>("Holiday 0012.jpg"));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(okClicked.count(), 1);
}

void TestNewName::endings_data()
{
    QTest::addColumn<QString>("ending");

    QTest::newRow("annulla-gives-up") << "annulla";
    QTest::newRow("closing-gives-up") << "close";
    QTest::newRow("escape-leaves-the-window-then-annulla") << "escape";
}

// Only Annulla and closing the window give up; Escape, pressed by habit, loses nothing. Asked
// again, the window starts from what the user left, all of it selected.
void TestNewName::endings()
{
    QFETCH(QString, ending);
    NewName dialog("IMG_0012.jpg");

    ModalDriver driver;
    // A failed check returns from this lambda only, leaving the window open. The driver then
    // reports it and rejects it after its ten seconds, so askName() is not left waiting.
    driver.then<NewName>([ending](NewName *window) {
        typeName(window, "Holiday 0012.jpg");
        // The "escape" row goes through both blocks: the key must leave the window and its text as
        // they are, then Annulla ends the run.
        if (ending == "escape") {
            QTest::keyClick(nameEditOf(window), Qt::Key_Escape);
            QVERIFY(window->isVisible());
            QCOMPARE(nameEditOf(window)->text(), QStringLiteral("Holiday 0012.jpg"));
        }
        if (ending == "close")
            window->close();
        else
            QVERIFY(clickButton(window, "Annulla"));
    });

    QCOMPARE(dialog.askName(), std::nullopt);
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QVERIFY(dialog.isHidden());

    // The same window is asked a second time. The driver can answer it because it forgets the last
    // answered window once that is hidden; otherwise it would wait for it to close.
    driver.then<NewName>([](NewName *window) {
        QCOMPARE(nameEditOf(window)->selectedText(), QStringLiteral("Holiday 0012.jpg"));
        QVERIFY(clickButton(window, "Ok"));
    });
    QCOMPARE(dialog.askName(), std::optional<QString>("Holiday 0012.jpg"));
    QCOMPARE(driver.errors(), QStringList());
}

void TestNewName::saysItIsWorkingOnASlowCollection_data()
{
    QTest::addColumn<bool>("cancel");

    QTest::newRow("waited-for") << false;
    QTest::newRow("cancelled") << true;
}

// Links are asked one by one whoever runs the test, and each question takes 30 ms here: the
// collection takes some three seconds, while the box shows and repaints.
void TestNewName::saysItIsWorkingOnASlowCollection()
{
    QFETCH(bool, cancel);
    constexpr int links = 100;
    constexpr unsigned checkMicroseconds = 30000;
    TestFolder folder;
    QVERIFY(QDir(folder.parentPath()).mkdir("targets"));
    for (int i = 0; i < links; ++i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        const QString target = folder.parentPath() + "/targets/" + name;
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(target, folder.filePath(name)));
    }
    RenameFaults::slowAccessChecks(checkMicroseconds);
    // Ends the delay on every way out, a failed check included, so that it does not slow the next
    // row.
    const auto disarm = qScopeGuard([] { RenameFaults::disarm(); });

    // What the user sees of the box while it is up.
    QPointer<QProgressDialog> box;
    QStringList labels;
    int boxPaints = 0;
    QElapsedTimer clock;
    qint64 cancelledAt = -1;
    // Filters the box's own events, not those of its children. The comparison adds 1 for a paint
    // and 0 otherwise, and returning false lets the box handle the event as usual.
    struct PaintCounter : QObject
    {
        int &paints;
        explicit PaintCounter(int &paints) : paints(paints) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter(boxPaints);
    // The driver passes over a progress box that no step expects, so this timer does the watching.
    // It is declared after what its lambda captures and is therefore destroyed first.
    QTimer look;
    look.setInterval(20);
    connect(&look, &QTimer::timeout, [&] {
        auto *shown = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        if (!box) {
            box = shown;
            box->installEventFilter(&counter);
        }
        const QString label = box->findChild<QLabel *>()->text();
        // Only changes of the label are kept: "a", "a", "b" on three ticks is stored as "a", "b".
        if (labels.isEmpty() || labels.last() != label)
            labels.append(label);
        // Waits for the first paint, so that the later check on boxPaints holds for the cancelled
        // row too. The time is stored before the click, and being no longer negative it prevents a
        // second one.
        if (cancel && cancelledAt < 0 && boxPaints > 0) {
            cancelledAt = clock.elapsed();
            QVERIFY(clickButton(box, "Annulla"));
        }
    });
    look.start();

    // The name window comes once the files are read, unless the user cancelled the reading.
    qint64 collected = -1;
    int previewed = -1;
    ModalDriver driver;
    // A cancelled run gets no steps: the driver must then have answered nothing by the end.
    if (!cancel) {
        driver.then<NewName>([&](NewName *shown) {
                  collected = clock.elapsed();
                  typeName(shown, "Holiday 0000.jpg");
                  QVERIFY(clickButton(shown, "Ok"));
              })
                .then<Preview>([&](Preview *preview) {
                    previewed = namesViews(preview).at(0)->model()->rowCount();
                    clickButton(preview, "Annulla");
                })
                .then<NewName>([](NewName *shown) { QVERIFY(clickButton(shown, "Annulla")); });
    }
    clock.start();
    RenameFlow flow(folder.filePath("IMG_0000.jpg"));
    QCOMPARE(flow.run(), RenameFlow::End::Finished);
    if (cancel)
        collected = clock.elapsed();
    look.stop();

    QVERIFY2(!labels.isEmpty(), "no box said that the files were being read");
    QVERIFY2(labels.first().startsWith("Lettura dei file"), qPrintable(labels.first()));
    QVERIFY2(boxPaints > 0, "the box never painted");
    // The limit is 100 × 30000 / 1000 / 2 = 1500 ms, half of what checking all the links takes.
    if (cancel) {
        // Far sooner than the checks of the files left would have taken.
        QVERIFY2(collected - cancelledAt < links * checkMicroseconds / 1000 / 2,
                 qPrintable(QStringLiteral("%1 ms after Annulla").arg(collected - cancelledAt)));
        QCOMPARE(driver.answered(), QStringList());
        return;
    }
    QVERIFY2(labels.filter(QStringLiteral("di %1 file controllati").arg(links)).size() > 0,
             qPrintable(labels.join(u'|')));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(collected > 0);
    QCOMPARE(previewed, links);
}

QTEST_MAIN(TestNewName)
#include "tst_newname.moc"
