// SPDX-License-Identifier: MIT
#include "newname.h"
#include "preview.h"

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

void TestNewName::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestNewName::showsTheExampleAsItIs_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "IMG_0012.jpg";
    QTest::newRow("markup-characters") << "a<b>&amp; c_1.txt";
    QTest::newRow("quotes") << "say \"hi\" 'there'_1.txt";
    QTest::newRow("latin-1-accents") << QString::fromUtf8("Città_1.jpg");
    QTest::newRow("outside-latin-1")
            << QString::fromUtf8("Σπίτι 日本 \U0001F600 €_1.txt");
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

    NewName dialog(QFileInfo(folder.filePath(name)));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2);

    QLabel *oldName = labels.at(0);
    QCOMPARE(oldName->textFormat(), Qt::PlainText);
    QCOMPARE(oldName->text(), QStringLiteral("Vecchio nome: \"") + QChar(0x2066) + name +
                                      QChar(0x2069) + u'"');
    QVERIFY(!oldName->font().italic());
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
    edit->end(false);
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    QVERIFY2(end <= edit->fontMetrics().horizontalAdvance(name) + 12,
             qPrintable(QString::number(end)));
    dialog.hide();
}

void TestNewName::enterInNameEditPressesOk()
{
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));
    QPushButton *ok = buttonWithText(&dialog, "Ok");
    QVERIFY(ok);
    QVERIFY(ok->isDefault());
    QSignalSpy okClicked(ok, &QPushButton::clicked);

    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QTest::keyClick(nameEditOf(window), Qt::Key_Return);
          })
            .then<Preview>([](Preview *preview) { clickButton(preview, "Annulla"); });

    QCOMPARE(dialog.exec(), int(NewName::ShowAgain));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(okClicked.count(), 1);
    QCOMPARE(folder.state(), before);
}

void TestNewName::endings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("result");

    QTest::newRow("escape-shows-again") << "escape" << int(NewName::ShowAgain);
    QTest::newRow("annulla-finishes") << "annulla" << int(NewName::Finished);
    QTest::newRow("closing-finishes") << "close" << int(NewName::Finished);
}

void TestNewName::endings()
{
    QFETCH(QString, ending);
    QFETCH(int, result);
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    ModalDriver driver;
    driver.then<NewName>([ending](NewName *window) {
        typeName(window, "Holiday 0012.jpg");
        if (ending == "escape")
            QTest::keyClick(nameEditOf(window), Qt::Key_Escape);
        else if (ending == "annulla")
            QVERIFY(clickButton(window, "Annulla"));
        else
            window->close();
    });

    QCOMPARE(dialog.exec(), result);
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QVERIFY(dialog.isHidden());
    // A run shown again starts from what the user left.
    QCOMPARE(nameEditOf(&dialog)->text(), QStringLiteral("Holiday 0012.jpg"));
    QCOMPARE(folder.state(), before);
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
    const auto disarm = qScopeGuard([] { RenameFaults::disarm(); });

    // What the user sees of the box while it is up.
    QPointer<QProgressDialog> box;
    QStringList labels;
    int boxPaints = 0;
    QElapsedTimer clock;
    qint64 cancelledAt = -1;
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
        if (labels.isEmpty() || labels.last() != label)
            labels.append(label);
        if (cancel && cancelledAt < 0 && boxPaints > 0) {
            cancelledAt = clock.elapsed();
            QVERIFY(clickButton(box, "Annulla"));
        }
    });
    look.start();

    clock.start();
    NewName window(QFileInfo(folder.filePath("IMG_0000.jpg")));
    const qint64 collected = clock.elapsed();
    look.stop();

    QVERIFY2(!labels.isEmpty(), "no box said that the files were being read");
    QVERIFY2(labels.first().startsWith("Lettura dei file"), qPrintable(labels.first()));
    QVERIFY2(boxPaints > 0, "the box never painted");
    if (cancel) {
        // Far sooner than the checks of the files left would have taken.
        QVERIFY2(collected - cancelledAt < links * checkMicroseconds / 1000 / 2,
                 qPrintable(QStringLiteral("%1 ms after Annulla").arg(collected - cancelledAt)));
        QCOMPARE(window.exec(), int(NewName::Finished));
        QVERIFY(window.isHidden());
        return;
    }
    QVERIFY2(labels.filter(QStringLiteral("di %1 file controllati").arg(links)).size() > 0,
             qPrintable(labels.join(u'|')));
    ModalDriver driver;
    int previewed = -1;
    driver.then<NewName>([](NewName *shown) {
              typeName(shown, "Holiday 0000.jpg");
              QVERIFY(clickButton(shown, "Ok"));
          })
            .then<Preview>([&](Preview *preview) {
                previewed = namesViews(preview).at(0)->model()->rowCount();
                clickButton(preview, "Annulla");
            });
    QCOMPARE(window.exec(), int(NewName::ShowAgain));
    QCOMPARE(driver.errors(), QStringList());
    QCOMPARE(previewed, links);
}

QTEST_MAIN(TestNewName)
#include "tst_newname.moc"
